# Dialog templates and their initialisation records, as the control container reads them.
vellor_fuzz_target(dialog_template_fuzzer ${CMAKE_CURRENT_LIST_DIR}/DialogTemplateFuzzer.cpp LIBS classlib)
