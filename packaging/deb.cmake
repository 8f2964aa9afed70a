# The Debian package, made by CPack's DEB generator from the install rules (scripts/package).
# dpkg-shlibdeps finds the run-time dependencies from the programs themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ailen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
  "ailen maintainers <maintainers@users.noreply.c-seed-cbbf481e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shoot the alien before its beam strikes your ship")
set(CPACK_PACKAGE_DESCRIPTION "\
A small single-player arcade shooter. An alien wanders in from the edges of
the window and answers your shots with a beam that charges through six
stages. Shoot it 30 times to clear a level, survive five levels of rising
pace, and keep your ship's 50 health points away from the beam's final blast.

The package also holds ailen-replay, which plays the game without a window
from a script of keys, for testing and measuring.")
# Folders a packager's umask cannot loosen or tighten.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
