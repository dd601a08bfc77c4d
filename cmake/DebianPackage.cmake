# The Debian packages that `cpack -G DEB` (scripts/package.sh) makes from the build: lumodb (the
# program, fonts, menu entry, manual page, completion) and lumodb-dev (the encoder library for
# developers). Install rules without a component belong to the program's package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumodb)
set(CPACK_PACKAGE_VENDOR "lumodb developers")
set(CPACK_PACKAGE_CONTACT "${LUMODB_PACKAGE_MAINTAINER}")
# CPack puts the summary before each component's description unless it is CPack's default; the
# descriptions below start with their own synopsis line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMODB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LUMODB_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Dependencies come from the libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME lumodb)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION utils)
# The ISBN and ISSN texts are set in OCR-A, which Debian packages.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS fonts-ocr-a)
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

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME lumodb-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Bar code font encoder library for developers
The encoder library of lumodb: it turns a message and a Topic (symbology,
format option, flags) into the character string that a bar code font draws
and the human-readable text, with no I/O and no allocation.
.
This package holds the header, the static library, a CMake package
(find_package(lumodb), target lumodb::encoder) and a pkg-config file.")

include(CPack)
