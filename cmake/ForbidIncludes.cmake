# Fails the build when a file of FOLDER includes a header matching PATTERN; on success touches
# STAMP. Run as a build step: cmake -DFOLDER=dir -DPATTERN=regex -DREASON=text -DSTAMP=file -P this.
file(GLOB_RECURSE files ${FOLDER}/*.h ${FOLDER}/*.cpp)
set(found "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${PATTERN})")
  foreach(line ${lines})
    string(APPEND found "\n  ${file}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "${REASON}:${found}")
endif()
file(TOUCH ${STAMP})
