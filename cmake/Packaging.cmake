# SPDX-License-Identifier: MIT
# Installs the encoder library as a CMake package (find_package(lumodb), target lumodb::encoder)
# and a pkg-config file, with its public headers: the C++ one and the C interface. The shared
# library (target lumodb::shared) carries the same functions.
include(CMakePackageConfigHelpers)
# These go into the developers' package, lumodb-dev.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME development)

# The shared library itself is for every program that loads it (liblumodb0); only its
# development link is for developers.
install(TARGETS lumodb_encoder lumodb_shared EXPORT lumodbTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development)
install(DIRECTORY encoder/include/lumodb
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT lumodbTargets NAMESPACE lumodb:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/lumodb)

configure_package_config_file(cmake/lumodbConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/lumodbConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/lumodb)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/lumodbConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lumodbConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/lumodbConfigVersion.cmake DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/lumodb)

configure_file(cmake/lumodb.pc.in ${CMAKE_CURRENT_BINARY_DIR}/lumodb.pc @ONLY)
# The prefix in the .pc file is the one installed into (--prefix, the Debian package's /usr), known
# only when installing.
install(CODE "
  file(READ \"${CMAKE_CURRENT_BINARY_DIR}/lumodb.pc\" pc)
  string(REPLACE \"prefix=${CMAKE_INSTALL_PREFIX}\n\" \"prefix=\${CMAKE_INSTALL_PREFIX}\n\" pc \"\${pc}\")
  set(dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/lumodb.pc\")
  message(STATUS \"Installing: \${dest}\")
  file(WRITE \"\${dest}\" \"\${pc}\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${dest}\")")

# The desktop integration; the Debian packages are made by debian/ (scripts/package.sh).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME runtime)
add_subdirectory(dist)
