# Copies the documentation sources (the .but files of SOURCE_DIR) into OUTPUT_DIR without their
# figure paragraphs, for the help file, which cannot show pictures.
file(MAKE_DIRECTORY ${OUTPUT_DIR})
file(GLOB sources ${SOURCE_DIR}/*.but)
foreach(source ${sources})
  file(READ ${source} text)
  string(REGEX REPLACE "\n\\\\e{Figure \\([^\n]*\n" "\n" text "${text}")
  get_filename_component(name ${source} NAME)
  file(WRITE ${OUTPUT_DIR}/${name} "${text}")
endforeach()
