# The Debian packages that `cpack -G DEB` (scripts/package.sh) makes from the build, one per install
# component: lumodb (the program, fonts, menu entry, manual page, completion: what is installed
# without a component), liblumodb0 (the shared library), lumodb-dev (the library for developers)
# and python3-lumodb (the Python module, when it is built).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumodb)
set(CPACK_PACKAGE_VENDOR "lumodb developers")
set(CPACK_PACKAGE_CONTACT "${LUMODB_PACKAGE_MAINTAINER}")
# CPack puts the summary before each component's description unless it is CPack's default; the
# descriptions below start with their own synopsis line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime library development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMODB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LUMODB_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Dependencies come from the libraries each package's programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(version_pin "(= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME lumodb)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION utils)
# The ISBN and ISSN texts are set in OCR-A, which Debian packages.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS fonts-ocr-a)
# lumodb-labels runs on python3 and prints through LibreOffice Writer; the Calc add-in is a
# LibreOffice extension in Python.
if(TARGET lumodb_labels)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS python3)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SUGGESTS
    "libreoffice-writer, libreoffice-calc, libreoffice-script-provider-python")
endif()
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "${PROJECT_DESCRIPTION}
lumodb turns one field of every record of a delimited file, such as a
database or spreadsheet export, into the character string that a bar code
font draws, and writes every record out again with that string and the
human-readable text appended, ready for a mail merge that prints labels,
tickets and shelf tags.
.
Symbologies: Code 39, Code 128 and GS1-128, Code 93, EAN-13, EAN-8, UPC-A and
UPC-E with two- and five-digit add-ons, Interleaved 2 of 5, Codabar, MSI
Plessey, Plessey, POSTNET, and the ISBN and ISSN texts.
.
It runs from a dialog or from the command line, and ships the Lumo fonts that
draw the bars.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME liblumodb0)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/dist/triggers)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "Bar code font encoder library
The encoder library of lumodb as a shared library: it turns a message and a
Topic (symbology, format option, flags) into the character string that a bar
code font draws and the human-readable text. It has a C interface and the C++
functions, no I/O and no allocation.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME lumodb-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "liblumodb0 ${version_pin}")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Bar code font encoder library for developers
The encoder library of lumodb: it turns a message and a Topic (symbology,
format option, flags) into the character string that a bar code font draws
and the human-readable text, with no I/O and no allocation.
.
This package holds the C++ and C headers, the static library and the link to
the shared one, a CMake package (find_package(lumodb), targets
lumodb::encoder and lumodb::shared) and a pkg-config file.")

if(TARGET lumodb_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
  # The module is built for one Python version, so the package holds to it.
  execute_process(COMMAND ${LUMODB_PYTHON} -c "import sys; print(*sys.version_info[:2])"
    OUTPUT_VARIABLE python_version OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(python_version)
  list(GET python_version 0 python_major)
  list(GET python_version 1 python_minor)
  math(EXPR python_next "${python_minor} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-lumodb)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${python_major}.${python_minor}~), python3 (<< ${python_major}.${python_next})")
  set(CPACK_COMPONENT_PYTHON_DESCRIPTION "Bar code font encoder for Python
The lumodb encoder as a Python module: lumodb.encode(topic, text) gives the
character string that a bar code font draws and the human-readable text,
for report generators, web shops and data pipelines.")
endif()

include(CPack)
