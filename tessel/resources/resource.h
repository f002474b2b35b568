// Resource identifiers of the grid library.
#pragma once

#define IDS_PROJNAME 100
#define IDR_GRID_CONTROL 101
#define IDS_PAGE_TITLE 102
#define IDS_PAGE_HELPFILE 103
#define IDS_PAGE_DOCSTRING 104
#define IDR_GRID_PROPPAGE 105
#define IDD_GRID_PROPPAGE 106
#define IDC_COLUMN_COUNT 201
#define IDC_COLUMN_WIDTH 202
