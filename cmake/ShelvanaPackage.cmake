# The Debian package: `cpack -G DEB` in a build configured with -DCMAKE_INSTALL_PREFIX=/usr
# (scripts/package does both). The shared-library dependencies are computed by
# dpkg-shlibdeps; what it cannot see, the Qt plugins the programs load at run time, is
# named here.
set(CPACK_PACKAGE_NAME shelvana)
set(CPACK_PACKAGE_VENDOR "The Shelvana developers")
set(CPACK_PACKAGE_CONTACT "The Shelvana developers <packages@shelvana.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of the books you own")
set(CPACK_PACKAGE_DESCRIPTION
    "Shelvana keeps a catalogue of the books one person owns: what they have, where each book
stands, what they have read and which books they still want, with covers, descriptions
from online services, lists, search, statistics, printed reports, CSV import and export,
a generated web site and daily backups. The package holds the window (shelvana), the
command-line tool (shelvana-cli) and the lookup proxy service (shelvana-lookupd).")
set(CPACK_PACKAGE_HOMEPAGE_URL ${SHELVANA_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system, image format and TLS plugins are loaded, not linked; the reports'
# layout is measured with Liberation Sans, the metric twin of Arial. Chinese, Japanese and
# Korean letters print in Droid Sans Fallback, whose ideographs come out of the PDF's text
# as themselves, and in Noto Sans CJK, which also has the Korean syllables Droid lacks.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-noto-cjk, fonts-droid-fallback")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "chromium | www-browser")

include(CPack)
