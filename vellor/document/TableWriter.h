#pragma once
// The text of Export Table: the sets side by side (each its own X and Y columns) or on one
// common X column, as CSV or tab-separated text, with an optional header of the set names.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "vellor/document/CDataSet.h"
#include "vellor/document/TableOptions.h"

// Receives the text in pieces of some tens of kilobytes.
using TableSink = std::function<void(const char* text, size_t size)>;

struct TableSource {
  std::vector<const CDataSet*> sets;  // in list order
  bool logX = false;
  bool logY = false;
};

// Why the table cannot be made with these choices, or empty.
std::string CheckTableChoices(const TableSource& source, const TableOptions& options);

// Writes the table; the choices must have passed CheckTableChoices.
void WriteTable(const TableSource& source, const TableOptions& options, const TableSink& sink);

// The whole table as one text.
std::string TableText(const TableSource& source, const TableOptions& options);

// In the function layout, the names of the sets with repeated X values, whose mean Y is
// written: a line for the dialog and the command-line tool; empty when there are none.
std::string RepeatedXNote(const TableSource& source, const TableOptions& options);

// A header cell: quoted when it holds the separator, a quote or a line break, quotes doubled.
std::string QuotedCell(const std::string& text, char separator);
