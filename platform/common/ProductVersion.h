#pragma once
// The version of the product, shared by the program, its command-line tool, the grid library
// and the installer (nothing but #define lines, for resource scripts too).
#define VELLOR_PRODUCT_VERSION 2, 0, 0, 1
#define VELLOR_PRODUCT_VERSION_TEXT "2, 0, 0, 1"
// The version as the About box and the list of installed programs show it.
#define VELLOR_DISPLAY_VERSION "2.0d"
