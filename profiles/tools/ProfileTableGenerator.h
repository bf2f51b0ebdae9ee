#pragma once

// The shipped standard profile table (data/stalprofiler.sd) made from the published dimensions
// of each series: every constant of a row is computed from its dimensions over the shape's exact
// outline (root and toe radii, the corner radii of hollow sections by their standard), so that
// the table can be rebuilt and checked. The tool ksprofiletable writes the file.

#include <string>
#include <vector>

namespace KsProfileTableGenerator {

// One row: the key of its table, its name and the values of its fields from the first value
// field on, in SI units, in the order of the shape's row. A value of 0 in a field that the row
// class derives (surface, web or shear area) is filled in by the row class when it is read.
struct Row {
    std::string key;
    std::string name;
    std::vector<double> values;
    // The value of a field (the shape's field number).
    double Value(int field) const;
};

// Every row of the table, table by table in the order of the file.
std::vector<Row> Rows();
// The row of that name in the table of that key (in any table when the key is empty), or null.
const Row* Find(const std::vector<Row>& rows, const std::string& key, const std::string& name);

// The text form of the table: the rows read into a delivered library and written as the
// programs write a library's text. False, with the reason, when a row cannot be read.
bool Format(std::string& text, std::string& error);
// The same text written to the path (code page and CR LF as on disk).
bool Write(const std::string& path, std::string& error);

}  // namespace KsProfileTableGenerator
