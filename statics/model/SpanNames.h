#pragma once

#include <functional>
#include <string>

class CKsRecord;
class CKsRecordList;
class CStavKsElem;

// How a message names the spans it concerns: by their numbers counted from 1, as the tree
// names them ("Feltnummer: 2").
class KsSpanNames {
public:
    // "Gjelder felt %s.": the spans a message concerns, after its text.
    static constexpr int msgConcernsSpans = 1895;

    // The numbers of the spans the test picks: "1, 2 og 4"; empty when it picks none.
    static std::string Numbers(CKsRecordList* spans, const std::function<bool(CStavKsElem*)>& picks);
    // The message's text followed by the spans it concerns ("Gjelder felt 1 og 3."); the text
    // alone without numbers.
    static std::string Naming(const std::string& text, const std::string& numbers);

    // The span's number counted from 1 ("?" for none).
    static std::string Number(CKsRecord* span);
    // A position or length in mm as the tables show it: whole millimetres without decimals; "?"
    // for no number.
    static std::string Millimetres(float value);
    // "%s på felt %s ved x = %s mm i lasttilfellet \"%s\"; feltet er %s mm langt.": one line per
    // load outside its span.
    static constexpr int msgOutsideLoad = 1901;
    // Message 1811 ("Noen laster ligger utenfor det felt de tilhører.") followed by every load of
    // the cases that lies outside its span, each by its kind, span, position and case.
    static std::string LoadsOutsideTheirSpans(CKsRecordList* loadCases);
};
