# quenda_embed_text(<output.cpp> <symbol> <input file>)
# Generates a source that defines `extern const char <symbol>[]` holding the input file's text, so a
# module carries text such as its type library definition inside itself. Re-generated when the input
# changes.
function(quenda_embed_text output symbol input)
  file(READ ${input} QUENDA_EMBED_TEXT)
  set(QUENDA_EMBED_SYMBOL ${symbol})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedText.cpp.in ${output} @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
endfunction()
