# cmake -DSOURCE=... -DDESTINATION=... -P CopyResources.cmake
# Copies every file of SOURCE but its README.md, leaving alone the copies that
# already hold the same bytes, so their time stamps only move on a real change.
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(file IN LISTS files)
  if(file STREQUAL "README.md")
    continue()
  endif()
  get_filename_component(folder ${DESTINATION}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${SOURCE}/${file} ${DESTINATION}/${file} ONLY_IF_DIFFERENT)
endforeach()
