# The Debian package, built with `cpack -G DEB` (or the "package" workflow
# preset). Its contents are the install rules.
set(CPACK_PACKAGE_NAME route-solver)
set(CPACK_PACKAGE_VENDOR "route-solver developers")
# Whoever builds a package for others names themselves here:
# -DROUTE_SOLVER_MAINTAINER="Name <address>".
set(ROUTE_SOLVER_MAINTAINER "The route-solver developers <route-solver@example.org>"
    CACHE STRING "Maintainer of the Debian package, as Name <address>")
set(CPACK_PACKAGE_CONTACT "${ROUTE_SOLVER_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ROUTE_SOLVER_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cheapest closed route through at most 20 cities")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "route-solver reads a directed graph of at most 20 cities with 16-bit leg\n"
  "costs from input.txt in the current directory, and writes the cost of the\n"
  "cheapest closed route from city 1 through every other city back to city 1\n"
  "to output.txt. All arithmetic is 16-bit and checked; a failure ends the run\n"
  "with a numbered run-time error line and exit status.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
