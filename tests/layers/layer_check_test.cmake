# The include check on small trees: each case writes one include into a tree of five layers
# and a platform room, and expects the check to pass, or to fail naming the file, its line
# and the reason.
#   cmake -DCHECK=<LayerCheck.cmake> -DWORK=<scratch folder> -P layer_check_test.cmake
set(table [=[
# Layers
<!-- layers:begin -->
| Rank | Layer | Folders | Builds | What it owns |
|---|---|---|---|---|
| 1 | engine | `engine` `platform/store` | both | the engine and a platform room |
| 2 | kit | `kit` | both | the kit |
| 3 | session | `hosts/session` | both | the session |
| 4 | desktop | `hosts/desktop/` | native | one host |
| 4 | web | `hosts/web` | web | the other |
<!-- layers:end -->
]=])

# file | include | expected: "pass" or a text the refusal contains
set(cases
  "kit/Kit.cpp|engine/Time.h|pass"
  "hosts/desktop/Host.cpp|hosts/session/Session.h|pass"
  "engine/Image.cpp|stb/stb_image.h|pass"
  "engine/Time.cpp|kit/Kit.h|engine/Time.cpp:3: the engine layer includes \"kit/Kit.h\" of the layer kit, above engine"
  "hosts/session/Session.cpp|hosts/desktop/Host.h|the layer desktop, above session"
  "engine/Time.cpp|<kit/Kit.h>|engine/Time.cpp:3: the engine layer includes \"kit/Kit.h\""
  "engine/Time.cpp|<sys/wait.h>|pass"
  "hosts/desktop/Host.cpp|hosts/web/Page.h|the layer web, a peer of desktop"
  "kit/Kit.h|tests/Fake.h|the folder tests/, which is in no layer"
  "platform/store/web/Store.cpp|platform/store/web/Store.h|pass"
  "hosts/web/Page.cpp|platform/store/web/Store.h|pass"
  "hosts/session/Session.cpp|platform/store/native/Store.h|the native variant of platform/store/, which only the native build compiles"
  "platform/store/web/Store.cpp|platform/store/native/Store.h|the native variant of platform/store/"
)

set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 header)
  list(GET parts 2 expected)
  set(tree "${WORK}/case${index}")
  math(EXPR index "${index} + 1")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/docs/ARCHITECTURE.md" "${table}")
  foreach(folder engine kit hosts/session hosts/desktop hosts/web platform/store/native platform/store/web tests)
    file(WRITE "${tree}/${folder}/Empty.h" "#pragma once\n")
  endforeach()
  # A header in brackets is written as it is, any other in quotes.
  if(header MATCHES "^<(.*)>$")
    set(written "${header}")
    set(header "${CMAKE_MATCH_1}")
  else()
    set(written "\"${header}\"")
  endif()
  file(WRITE "${tree}/${file}" "// one include\n#include <string>\n#include ${written}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${tree}" -P "${CHECK}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${file} including ${header} should pass; the check said: ${said}")
    endif()
  elseif(result EQUAL 0)
    message(SEND_ERROR "${file} including ${header} should be refused; the check passed")
  else()
    string(FIND "${said}" "${expected}" at)
    if(at LESS 0)
      message(SEND_ERROR "${file} including ${header}: expected \"${expected}\" in: ${said}")
    endif()
  endif()
endforeach()

# A tree whose table is missing is refused rather than passed unchecked.
file(REMOVE "${WORK}/case0/docs/ARCHITECTURE.md")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${WORK}/case0" -P "${CHECK}"
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
  message(SEND_ERROR "a tree without its layer table passed the check")
endif()
