# SPDX-License-Identifier: GPL-3.0-or-later
# The libraries the game links, built for WebAssembly by tools/web-deps into a prefix of their
# own, as the same targets the desktop build finds through pkg-config.
# -DMOONPETAL_WEB_DEPS=PREFIX takes libraries built elsewhere.
if(NOT MOONPETAL_WEB_DEPS)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/web-deps OUTPUT_VARIABLE web_deps
    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE web_deps_status)
  if(NOT web_deps_status EQUAL 0)
    message(FATAL_ERROR "tools/web-deps could not build the libraries for WebAssembly")
  endif()
  set(MOONPETAL_WEB_DEPS ${web_deps})
endif()
message(STATUS "WebAssembly libraries: ${MOONPETAL_WEB_DEPS}")
set(deps ${MOONPETAL_WEB_DEPS})

function(web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM arg_LIBS PREPEND ${deps}/lib/)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}")
endfunction()

web_library(PkgConfig::SDL2 INCLUDE ${deps}/include/SDL2
  LIBS libSDL2_image.a libSDL2_ttf.a libSDL2_mixer.a libopusfile.a libopus.a libogg.a libfreetype.a libSDL2.a)
web_library(PkgConfig::PNG INCLUDE ${deps}/include LIBS libpng16.a libz.a)
web_library(PkgConfig::PIXMAN INCLUDE ${deps}/include/pixman-1 LIBS libpixman-1.a)
web_library(pugixml::pugixml INCLUDE ${deps}/include LIBS libpugixml.a)
web_library(nlohmann_json::nlohmann_json INCLUDE ${deps}/include)
