# Writes the page's service worker (cmake -P, after the program is linked):
# the list of the page's files, the list of those in its folders (the content
# the program fetches when a scene asks for it, kept once fetched), and a build
# name from all their contents, so a new build replaces the cached one and an
# unchanged one keeps it.
#   -DSITE=<page folder> -DTEMPLATE=<service-worker.js.in>
file(GLOB files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
file(GLOB_RECURSE later LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(FILTER later INCLUDE REGEX "/")
list(FILTER later EXCLUDE REGEX "\\.gz$")
list(REMOVE_ITEM files service-worker.js salon.ini)
# The gzip copies are the same files, sent by a host that has them.
list(FILTER files EXCLUDE REGEX "\\.gz$")
list(SORT files)
list(SORT later)
set(digests "")
foreach(kind files later)
  set(quoted "")
  foreach(name IN LISTS ${kind})
    file(SHA256 "${SITE}/${name}" digest)
    string(APPEND digests "${name}:${digest}\n")
    list(APPEND quoted "\"${name}\"")
  endforeach()
  list(JOIN quoted ", " quoted_${kind})
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 SALON_BUILD)
set(SALON_FILES "${quoted_files}")
set(SALON_LATER_FILES "${quoted_later}")
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
