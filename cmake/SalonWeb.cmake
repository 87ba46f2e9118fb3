# The browser build's libraries, built by scripts/web-libs from Debian's source
# packages into one prefix, under the target names the native build finds, so
# the engine's folders link them the same way.
set(SALON_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH "Where scripts/web-libs installed the libraries")
set(SALON_WEB_CONTENT "${PROJECT_SOURCE_DIR}/build" CACHE PATH "A native build folder holding ShippedFiles and Resources")
if(NOT EXISTS "${SALON_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No libraries in ${SALON_WEB_PREFIX}: run scripts/web-libs first (scripts/web does)")
endif()

function(salon_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(archives)
  foreach(name IN LISTS ARGN)
    list(APPEND archives "${SALON_WEB_PREFIX}/lib/${name}")
  endforeach()
  target_include_directories(${target} INTERFACE "${SALON_WEB_PREFIX}/include")
  target_link_libraries(${target} INTERFACE ${archives})
endfunction()

salon_web_library(SDL2::SDL2 libSDL2.a)
target_include_directories(SDL2::SDL2 INTERFACE "${SALON_WEB_PREFIX}/include/SDL2")
salon_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE SDL2::SDL2)
salon_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2::SDL2)
salon_web_library(PkgConfig::SPNG libspng_static.a libz.a)
target_compile_definitions(PkgConfig::SPNG INTERFACE SPNG_STATIC)
salon_web_library(PkgConfig::SQLITE3 libsqlite3.a)
salon_web_library(PkgConfig::NETTLE libnettle.a)
salon_web_library(pugixml::pugixml libpugixml.a)
salon_web_library(nlohmann_json::nlohmann_json)
# No threads: the page runs from any static server, without the headers shared memory needs.
add_library(Threads::Threads INTERFACE IMPORTED)

# The standard library here has coroutines only under std::experimental: a
# <coroutine> of our own names them in std.
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/engine/platform/web/compat")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# A routine awaiting another hands over to it by a tail call, which clang 14
# emits only with WebAssembly's tail calls (browsers of 2023 on have them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# The page: the program (salon.js, salon.wasm), its files (salon.data: the
# content, the built-in resources and the fonts, at the root of the program's
# file system, where DataFolders looks), the content it fetches when a scene
# asks for it (ShippedFiles/ beside the page, listed in /site-files.txt), and
# the page's own files from web/.
set(SALON_WEB_SITE "${PROJECT_SOURCE_DIR}/build-web/site" CACHE PATH "Where the page is laid out")
function(salon_web_page target)
  foreach(folder ShippedFiles Resources)
    if(NOT IS_DIRECTORY "${SALON_WEB_CONTENT}/${folder}")
      message(FATAL_ERROR "No ${folder} in ${SALON_WEB_CONTENT}: the native build packs the content (scripts/web does)")
    endif()
  endforeach()
  # The browser's copy of the content (without what is fetched later), of the resources
  # (sounds as Ogg Vorbis) and its fonts, cut to the characters the game's texts use
  # (tools/web-content); laid out at every configure and build, redoing only what changed.
  set(shipped "${CMAKE_BINARY_DIR}/ShippedFiles")
  set(site_files "${CMAKE_BINARY_DIR}/site-files.txt")
  set(resources "${CMAKE_BINARY_DIR}/Resources")
  set(fonts "${CMAKE_BINARY_DIR}/fonts")
  set(lay_out "${PROJECT_SOURCE_DIR}/tools/web-content" "${SALON_WEB_CONTENT}/Resources" "${resources}" "${fonts}"
      "${PROJECT_SOURCE_DIR}" "${SALON_WEB_CONTENT}/ShippedFiles" "${shipped}" "${SALON_WEB_SITE}" "${site_files}")
  # The link packs these into salon.data: it is done again when a file in them changed.
  set(digest "${CMAKE_BINARY_DIR}/salon-data.digest")
  set(digest_of ${CMAKE_COMMAND} "-DDIGEST=${digest}"
      "-DFOLDERS=${shipped}|${site_files}|${resources}|${fonts}" -P "${PROJECT_SOURCE_DIR}/cmake/SalonWebDigest.cmake")
  execute_process(COMMAND ${lay_out} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tools/web-content could not lay out the resources")
  endif()
  execute_process(COMMAND ${digest_of})
  add_custom_target(salon_web_content COMMAND ${lay_out} COMMAND ${digest_of}
    COMMENT "Laying out the browser's resources and fonts" VERBATIM)
  add_dependencies(${target} salon_web_content)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${digest}")
  # What SDL's audio calls from its JavaScript; in a file, as no shell or make then reads its "$".
  file(WRITE "${CMAKE_BINARY_DIR}/library-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SALON_WEB_SITE}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=FS,ENV,addRunDependency,removeRunDependency
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-functions.json" -lidbfs.js
    "SHELL:--preload-file ${shipped}@/ShippedFiles"
    "SHELL:--preload-file ${site_files}@/site-files.txt"
    "SHELL:--preload-file ${resources}@/Resources"
    "SHELL:--preload-file ${fonts}@/fonts")
  # The home-screen icons: the desktop's own, drawn by the native build (its target salon_icons).
  foreach(size 192 512)
    file(GLOB icon "${SALON_WEB_CONTENT}/packaging/icons/${size}x${size}/apps/*.png")
    if(NOT icon)
      message(FATAL_ERROR "No ${size} px icon in ${SALON_WEB_CONTENT}/packaging/icons: the native build draws it (scripts/web does)")
    endif()
    list(GET icon 0 icon_${size})
  endforeach()
  file(GLOB page LIST_DIRECTORIES false CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/*")
  # Every build lays the page out again (the copies leave unchanged files alone).
  add_custom_target(salon_web_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} "${SALON_WEB_SITE}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${icon_192}" "${SALON_WEB_SITE}/icon-192.png"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${icon_512}" "${SALON_WEB_SITE}/icon-512.png"
    COMMAND ${CMAKE_COMMAND} -DSITE=${SALON_WEB_SITE} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/templates/service-worker.js.in
            -P ${PROJECT_SOURCE_DIR}/cmake/SalonServiceWorker.cmake
    # Copies for a host that serves precompressed files (scripts/web-serve does).
    COMMAND gzip -9 -n -k -f salon.js salon.wasm salon.data
    WORKING_DIRECTORY "${SALON_WEB_SITE}"
    COMMENT "Laying out the page in ${SALON_WEB_SITE}" VERBATIM)
  add_dependencies(salon_web_page ${target})
endfunction()
