# The CP437 glyphs are generated from Debian's console-data fonts at build time.
set(WIVORANK_FONT_DIR /usr/share/consolefonts CACHE PATH "Folder of the console-data fonts")
add_executable(wv_font_generator ${CMAKE_SOURCE_DIR}/machine/font/generate_fonts.cpp)
target_link_libraries(wv_font_generator PRIVATE ZLIB::ZLIB)
set(WIVORANK_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_data.cpp)
add_custom_command(
  OUTPUT ${WIVORANK_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND wv_font_generator ${WIVORANK_FONT_DIR}/default8x16.psf.gz
          ${WIVORANK_FONT_DIR}/cp850-8x8.psf.gz ${WIVORANK_FONT_SOURCE}
  DEPENDS wv_font_generator
  COMMENT "Generating the CP437 fonts")
