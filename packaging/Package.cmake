# The Debian package: cpack -G DEB in a build folder configured with -DCMAKE_INSTALL_PREFIX=/usr.
# Included before packaging/, whose changelog and copyright take the package's name, version and
# maintainer from here.
set(QUILBO_PACKAGE_MAINTAINER "QUILBO editor developers <quilbo-editor@example.org>"
    CACHE STRING "The Debian package's maintainer, as Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quilbo-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's version is the program's, with a Debian revision that counts the packagings of it.
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "QUILBO editor developers")
set(CPACK_PACKAGE_CONTACT ${QUILBO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the teams and players of the cricket game QUILBO")
# Lines of the package's long description; Debian wants them within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A desktop editor for teams.dat and players.dat, the two data files of the\n"
    "cricket-management game QUILBO: browse the teams by country group, edit team\n"
    "and player attributes, add, delete and replace squad members, search all\n"
    "players, create players, and save both files back in the game's exact format.\n"
    "\n"
    "The command-line companion quilbo-data checks a game directory, exports it as\n"
    "CSV and imports the CSV back, compares two games, applies the difference as a\n"
    "patch, and rewrites the files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILBO_PACKAGE_MAINTAINER})
# Not "games": Debian keeps that section for packages whose programs are in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; xdg-open opens the banners' pages;
# Qt's own translations translate the standard buttons and dialogs beside the editor's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")

include(CPack)
