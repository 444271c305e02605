// libxlsxwriter, bound when the first workbook is made instead of when the program or plug-in
// loads. The writer brings a compression and a large crypto library with it, whose mapping and
// relocation were a good part of the plug-in's load time, for an export few sessions use.
// Only Workbook.cpp calls it: the functions carry the writer's own types.
#pragma once

#include <xlsxwriter.h>

namespace zxlsx {

// The writer's functions in use, each the function of the same name.
struct XlsxWriterLibrary {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_close) workbook_close;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::lxw_strerror) lxw_strerror;
};

// Loads the library on the first call (any thread) and stays loaded until the program or
// plug-in goes. Throws zxlsx::Error, naming the library, when it can't be loaded or lacks a
// function; a later call tries again.
const XlsxWriterLibrary &xlsxWriter();

} // namespace zxlsx
