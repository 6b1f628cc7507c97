# Writes SITE/files.json: the size of each file the page downloads, for its progress bar (a
# compressed transfer does not tell the page how large the file is).
set(entries)
foreach(name stoneleap.wasm stoneleap.data stoneleap.js)
  file(SIZE ${SITE}/${name} size)
  list(APPEND entries "\"${name}\": ${size}")
endforeach()
list(JOIN entries ", " body)
file(WRITE ${SITE}/files.json "{${body}}\n")
