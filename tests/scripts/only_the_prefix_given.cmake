# Included after project() by another project that a check configures (CMAKE_PROJECT_INCLUDE), so that
# its find_package takes no road but the prefixes that its CMAKE_PREFIX_PATH names: not the folders on
# PATH, nor the user's package registry in HOME, nor the system's folders (/usr, /usr/local) and
# registry, where the machine may hold another newmain. The environment's own roads are closed by
# building it apart (other_project.cmake). After project(), as its compiler and tools are found first.
set(CMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH OFF)
set(CMAKE_FIND_USE_PACKAGE_REGISTRY OFF)
set(CMAKE_FIND_USE_CMAKE_SYSTEM_PATH OFF)
set(CMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY OFF)
