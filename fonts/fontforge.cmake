# SPDX-License-Identifier: MIT
# Finds a Python interpreter that can import FontForge's module (Debian's python3-fontforge is
# importable by /usr/bin/python3 only). Sets LUMODB_FONTFORGE_PYTHON and LUMODB_FONTFORGE_FOUND.
find_program(LUMODB_FONTFORGE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT LUMODB_FONTFORGE_PYTHON)
  find_program(LUMODB_FONTFORGE_PYTHON NAMES python3)
endif()
set(LUMODB_FONTFORGE_FOUND OFF)
if(LUMODB_FONTFORGE_PYTHON)
  execute_process(COMMAND ${LUMODB_FONTFORGE_PYTHON} -c "import fontforge"
    RESULT_VARIABLE fontforge_result OUTPUT_QUIET ERROR_QUIET)
  if(fontforge_result EQUAL 0)
    set(LUMODB_FONTFORGE_FOUND ON)
  endif()
endif()
