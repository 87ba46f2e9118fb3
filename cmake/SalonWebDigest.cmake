# Writes DIGEST, a digest of the names, sizes and times of every file under
# FOLDERS (joined by "|"), rewritten only when it changes: the program's link, which
# packs those files into salon.data, depends on it (cmake -P).
#   -DDIGEST=<file> -DFOLDERS=<folder|folder>
string(REPLACE "|" ";" FOLDERS "${FOLDERS}")
set(listing "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${folder}/*")
  list(SORT files)
  foreach(name IN LISTS files)
    file(SIZE "${name}" size)
    file(TIMESTAMP "${name}" time "%s" UTC)
    string(APPEND listing "${name} ${size} ${time}\n")
  endforeach()
endforeach()
string(SHA256 digest "${listing}")
if(EXISTS "${DIGEST}")
  file(READ "${DIGEST}" before)
  if(before STREQUAL digest)
    return()
  endif()
endif()
file(WRITE "${DIGEST}" "${digest}")
