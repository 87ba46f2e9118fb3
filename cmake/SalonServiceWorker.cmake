# Writes the page's service worker (cmake -P, after the program is linked):
# the list of the page's files, and a build name from their contents, so a
# new build replaces the cached one and an unchanged one keeps it.
#   -DSITE=<page folder> -DTEMPLATE=<service-worker.js.in>
file(GLOB files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files service-worker.js salon.ini)
# The gzip copies are the same files, sent by a host that has them.
list(FILTER files EXCLUDE REGEX "\\.gz$")
list(SORT files)
set(digests "")
set(quoted "")
foreach(name IN LISTS files)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${name}:${digest}\n")
  list(APPEND quoted "\"${name}\"")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 SALON_BUILD)
list(JOIN quoted ", " SALON_FILES)
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
