/*
 * Describes the plane beam's result tables for the views: symbol, unit and explanation of each
 * column, and beside them the record fields that supply the values. ResultTables() builds the
 * description once and hands out the same constant object on each call.
 */
#include "LastraResults.h"

#include "ResultTables.h"

namespace lastra {

const KsResultTableVariant& ResultTables()
{
    // Filled by the lambda on the first call and kept until the program ends, so callers may hold
    // on to the reference.
    static const KsResultTableVariant tables = [] {
        KsResultTableVariant t;
        // The last number of each row is the column, counted from 0. Column 0 is the position x,
        // which has no entry in sectionFields.
        t.sectionForces = {
            {"x", "mm", "Avstand fra venstre opplegg til aktuelt snitt", 0},
            {"V1", "kN", "Skjærkraft, basert på maksimalt moment", 1},
            {"M1", "kNm", "Maksimalt moment", 2},
            {"V2", "kN", "Skjærkraft, basert på minimalt moment", 3},
            {"M2", "kNm", "Minimalt moment", 4},
            {"V3", "kN", "Maksimal skjærkraft", 5},
            {"M3", "kNm", "Moment basert på maksimal skjærkraft", 6},
            {"V4", "kN", "Minimal skjærkraft", 7},
            {"M4", "kNm", "Moment basert på minimal skjærkraft", 8},
        };
        // Fields for columns 1 to 8: V1 in column 1 reads field 6, M1 in column 2 reads field 5.
        // PrintSectionForces uses the same order.
        t.sectionFields = {6, 5, 3, 2, 8, 9, 11, 12};
        t.reactions = {
            {"N1", "kN", "Maksimal oppleggskraft", 0},
            {"M1U", "kNm", "Moment fra søyle under, basert på maksimal oppleggskraft", 1},
            {"M1O", "kNm", "Moment fra søyle over, basert på maksimal oppleggskraft", 2},
            {"N2", "kN", "Minimal oppleggskraft", 3},
            {"M2U", "kNm", "Moment fra søyle under, basert på minimal oppleggskraft", 4},
            {"M2O", "kNm", "Moment fra søyle over, basert på minimal oppleggskraft", 5},
            {"N3", "kN", "Oppleggskraft basert på maksimalt oppleggsmoment", 6},
            {"M3U", "kNm", "Moment fra søyle under, basert på maksimalt oppleggsmoment", 7},
            {"M3O", "kNm", "Moment fra søyle over, basert på maksimalt oppleggsmoment", 8},
            {"N4", "kN", "Oppleggskraft basert på minimalt oppleggsmoment", 9},
            {"M4U", "kNm", "Moment fra søyle under, basert på minimalt oppleggsmoment", 10},
            {"M4O", "kNm", "Moment fra søyle over, basert på minimalt oppleggsmoment", 11},
        };
        // Here the entries start at column 0: N1 reads field 11, and M4O in column 11 reads field
        // 5.
        t.reactionFields = {11, 14, 15, 16, 19, 20, 7, 9, 10, 2, 4, 5};
        // The span layout's columns 0, 1 and 2 are the summary's fields 2, 3 and 1.
        t.displacements = {
            {"fg", "mm", "Forskyvning fra permanente laster", 0},
            {"fmax", "mm", "Maksimal forskyvning", 1},
            {"fmin", "mm", "Minimal forskyvning", 2},
        };
        t.onePlane = true;
        return t;
    }();
    return tables;
}

}  // namespace lastra
