// The steel document's texts of the warning bits of the checks: one text per single bit, none for
// anything else, and the texts shown exactly as the system words them.

#include "KsStringTable.h"
#include "SteelWarnings.h"

#include <gtest/gtest.h>

TEST(SteelWarnings, EveryBitHasItsText)
{
    struct Row {
        unsigned bit;
        int id;
        const char* text;
    };
    const Row table[] = {
        {0x0001, 22142, "Slankheten er større enn 250"},
        {0x0002, 22144, "Kapasiteten er overskredet"},
        {0x0004, 22143, "Ingen profil av valgt profiltype holder"},
        {0x0008, 22148, "Ingen profiltabell med valgt profil er åpen. Kan ikke søke etter andre tverrsnitt."},
        {0x0010, 22149,
         "Ingen profiltabell med valgt profil er åpen. Kan ikke finne nødvendig informasjon om tverrsnittet."},
        {0x0020, 22141, "Programmet beregner ikke dette profil i tverrsnittsklasse 4"},
        {0x0040, 22145, "Tverrsnittsklasse 3 og 4 kan kun beregnes elastisk"},
        {0x0080, 22146,
         "Programmet beregner etter elastisitetsteori for alle torsjonskrefter, for L- og T-profiler, samt "
         "U-profiler med krefter tvers vertikalaksen."},
        {0x0100, 22147, "Programmet beregner ikke vipping for L-profiler."},
        {0x0200, 22012,
         "L-profiler blir beregnet med krefter parallelt Y- og Z-aksene. Du m å selv kontrollere om beregning "
         "parallelt U- og V-aksene gir større utnyttelse."},
        {0x0400, 22150, "Større godstykkelse enn EN1993 tillater. Du må bruke Ukjent stålsort for å kunne beregne."},
        {0x0800, 22151, "Det er ikke lov å bruke tverrsnittsklasse 4 i brannberegning."},
        {0x1000, 22152, "Dette er en Betaversjon, som ikke har dette profilet enda."},
        {0x2000, 22153, "Du har hverken beregnet eller gitt inn Cmi-faktorer."},
        {0x4000, 22154, "Du har valgt et tverrsnitt som ikke kan ta torsjonskrefter."},
        {0x8000, 22155, "Du har valgt last mellom avstivere, men stiveravstanden er mindre enn lastbredden."},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.bit);
        EXPECT_EQ(KsSteelWarningId(row.bit), row.id);
        EXPECT_EQ(KsStringTable::Load(row.id), row.text);
    }
}

TEST(SteelWarnings, NoTextForNoBitSeveralBitsOrUnknownBits)
{
    for (unsigned value : {0u, 3u, 0x18u, 0x10000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(KsSteelWarningId(value), 0);
    }
}
