#pragma once

// The steel design inside one calculation of a continuous beam: which combinations are designed,
// what runs for each of their load patterns, the fire state of the material, the repeated pass
// after a larger profile was chosen, and the summaries at the end. The run record of the design
// program owns one and calls it from its combination hooks, after the statics' own step, and
// its calculation settings run the whole calculation through Run.

#include "DesignCriticalLoads.h"
#include "KsUserInterface.h"
#include "MomentFactorBounds.h"
#include "StatBjelkKsRec.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CKombKopiKBRec;
class KsPatternSpace;
class CKsRecord;
class CLastKopiKBRec;
class CKsRecordList;
class CTverrsnittKopiKBElem;
class CStaBjeBerRec;
class CStaalMatKsRec;
class CStalEuroStavKsElem;
class CStalGeomKsRec;
class CProLibProfil;
class KsKeptProfileAnswers;

class KsBeamDesign {
public:
    // Settings fields of the design (the calculation settings record, list 1211).
    enum SettingsField : int { fieldSteel = 5, fieldMethod = 6, fieldIncrease = 7, fieldFormula = 8 };
    // "Kunne ikke kontrollere bruddgrensetilfeller. Beregningene avbrytes."
    static constexpr int msgSummaryFailed = 3002;
    // A span with a tapered segment (its number from 1): the checks take each section's profile,
    // and the sections between a tapered segment's ends have none.
    static constexpr int msgTaperedSpan = 8790;
    // Members whose buckling length passes twice their own: it follows from the line's critical
    // factor, N_cr = α_cr·N_Ed.
    static constexpr int msgLongBucklingLength = 8791;
    // A line of that message (after a line break): the span (from 1), the axis, the length (mm)
    // and the line's critical factor it follows from.
    static std::string LongLengthNote(int span, bool aboutY, float length, double factor);
    // The lines of that message for the root's members in a designed combination, each without its
    // line break, as the run says them and the report prints them under the combination: per
    // member and axis whose length the run found (not typed) past twice the member's own, the
    // factor N_cr/N_Ed of that length, N_cr as the check forms it for the member and N_Ed its
    // largest compression in the combination (the line's α_cr of the combination's most
    // compressive pattern, where the length came from the combination's shape of axial forces).
    static std::vector<std::string> LongLengthNotes(CKsRecord* root, CKsRecord* combination);
    // The calculation-state bit of current design results.
    static constexpr int designValid = 0x8;
    // Float field of a fire combination: the steel temperature, °C.
    static constexpr int fieldFireTemperature = 3;

    explicit KsBeamDesign(CStatBjelkKsRec* root) : m_root(root) {}

    // The calculation with its design passes; statics runs the beam layer's calculation and
    // answers its state bits.
    int Run(CStaBjeBerRec* settings, const std::function<int()>& statics);

    // The hooks' design parts, each after the statics' own step.
    void BeginCombination(CKsRecord* combination);
    bool BeginCombinationAnalysis(CKombKopiKBRec* copy);
    bool EnvelopePattern(CLastKopiKBRec* loads);
    bool EndCombinationAnalysis(CKsRecord* combination);
    void EndCombination(CKsRecord* combination);
    // Every pattern of a designed combination is seen while the design is on.
    bool WantsLoadPatterns(CKombKopiKBRec* copy) const;
    // The patterns of a combination that can govern some result, where that can be told from the
    // unit responses of its sets (one in first order, one per set of axial forces in second order;
    // see DesignPatterns.cpp), each as its set and pattern; false: every pattern is checked.
    using PatternSet = CStatBjelkKsRec::PatternSet;
    bool ChooseLoadPatterns(CKombKopiKBRec* copy, CLastKopiKBRec* loads, const std::vector<PatternSet>& sets,
                            std::vector<std::pair<std::size_t, std::vector<unsigned char>>>& chosen);
    // After the chosen patterns: every pattern when a checked member came within 1e-4 of its
    // limit or over it (the combination's design starts over); with the larger-profile search,
    // the patterns chosen anew where members that fail took their next profiles.
    CStatBjelkKsRec::ChosenOutcome AfterChosenPatterns();
    // Off: every pattern is checked, as the reference the choice is tested against.
    static void SetChoosesPatterns(bool on);

    // The loops of a pass.
    // curvature: the analysis' initial curvature option.
    void PrepareDesignRun(bool designOn, bool secondOrder, int planes, bool curvature = false);
    bool BeginMemberDesign();
    bool StoreDesignForces();
    bool CheckSections(CKsRecord* combination, int method, bool increase);
    bool EnvelopeMembers();
    bool EndMemberDesign();
    // Whether a section was increased in this pass; clears the current combination.
    bool TakeSectionIncreased();
    bool DesignCompleted();
    // Each section's design forces and results of a combination deleted or no longer designed
    // go, and the member's capacity record of such a combination holds no more than a record as
    // made and what the user typed there: a run of the same input never made them.
    void DropUndesignedResults();

    CKsRecord* GetCurrentCombination() const { return m_pCurrent; }
    bool IsDesignOn() const { return m_bDesignOn; }
    // Whether the last run designed (not kept the results of an earlier one).
    bool DesignRan() const { return m_bDesignRan; }
    bool IsSectionIncreased() const { return m_bSectionIncreased; }
    bool HasDesignCombination();
    std::vector<CStalEuroStavKsElem*> Members();
    CStaalMatKsRec* Material();
    // 20 °C and out of fire.
    void ResetMaterial();

private:
    CStaBjeBerRec* Settings();
    // Every member's flexural buckling switches for the combination (none: outside fire).
    void SetBucklingSwitches(CKsRecord* combination);
    int SettingsInt(int field, int fallback);

    // Whether the member of each index (Members()) is checked in the chosen pattern.
    bool ChecksMember(std::size_t member) const;
    bool ChoosePatterns(CKombKopiKBRec* copy, CLastKopiKBRec* loads, const std::vector<PatternSet>& sets,
                        std::vector<std::pair<std::size_t, std::vector<unsigned char>>>& chosen);
    // The state of one round of chosen patterns, gone.
    void ForgetChoice();
    // The member design of a member of the one geometry that fails in a chosen pattern: its
    // profile steps until the member holds in the pattern. False where it does not hold at the
    // table's end, or the table offers a profile the combination has already tried.
    bool StepProfile(CStalEuroStavKsElem* member, CStalGeomKsRec* geometry, CKsRecord* combination);
    // The profiles the combination started with, back where the chosen patterns stepped some,
    // and the steps' messages dropped.
    void RestoreStartProfiles();
    // The steps' messages shown, now that the chosen rounds settled.
    void ShowHeldMessages();
    // "Øke tverrsnitt ved behov" on a line of several profiles: after a pass, one profile a row
    // heavier where the line fails (the most utilised of those that can step), or one a row
    // lighter, back towards where it started, where it holds; true when the pass is to be run
    // again on the line so changed, false when the line stands (it holds and no profile it
    // raised can be a row lighter with the line still holding, or it fails and none can step).
    bool StepLine();
    // The pass's verdict on the line of one member's check in the combination.
    void NoteLineCheck(CStalEuroStavKsElem* member, CKsRecord* combination);
    // The patterns that may give a member under lateral-torsional buckling or an axial force its
    // largest C_m,y-weighted values (each section's value the transform of C_m,y where there are
    // transforms), each as one choice per entry of entryOf (the entries whose unit responses reach
    // the member); entries whose fixed choice is 0 or more keep it (an entry that moves the
    // member's axial force, in one of its sets of patterns), and the entries of each count meet it (a
    // set's loaded floors). memberClass: the class every bent section keeps over the set, 0 where
    // not known; seeds: patterns to start the search from (those of an earlier set, in the same
    // entries). False when they cannot be told.
    bool ChooseMomentFactorPatterns(CStalEuroStavKsElem* member, const std::vector<long>& bases,
                                    const KsPatternSpace& space, const std::vector<int>& fixed,
                                    const std::vector<KsMomentFactorBounds::Member::Count>& counts, int memberClass,
                                    const std::vector<KsMomentFactorBounds::Transform>& transforms,
                                    std::vector<std::vector<unsigned char>>& governing,
                                    std::vector<std::size_t>& entryOf, bool& raised,
                                    const std::vector<std::vector<unsigned char>>& seeds);
    // Whether a check of the member in a chosen pattern bears out how its patterns were chosen:
    // under Annex A with C_my,0 taken as raised by ε_y, lateral-torsional buckling applies, the
    // member is of class 3 at most (ε_y with W_el) and λ̄_0 passes 0.2√C1; or no factor counts,
    // neither lateral-torsional nor flexural buckling applying.
    bool BearsOutTheChoice(std::size_t index, CStalEuroStavKsElem* member, CKsRecord* combination) const;
    // Whether the chosen patterns may stand for every pattern although the member failed in this
    // one: outside fire, each of its values a number clear of the failure value. Notes the member
    // as past its limit: it stands only where no chosen pattern shears a section beyond half its
    // resistance, and where its largest values are clear of the limit (EnvelopeClearOfOne).
    bool PastLimitStands(std::size_t index, CStalEuroStavKsElem* member, CKsRecord* combination);
    // Whether each of the member's largest utilisations over the patterns merged so far, and its
    // sections', is clear of 1 by the rounding margin.
    bool EnvelopeClearOfOne(CStalEuroStavKsElem* member);
    // For a member whose axial force changes along it, checked in a chosen pattern: notes the
    // largest axial utilisation of its sections and whether (6.61) and (6.62) governed at a section
    // of it. AxialAlongBorneOut: whether every such member showed the N/χ of its largest axial
    // utilisation in some chosen pattern, so that every pattern shows the same.
    void NoteAxialAlong(std::size_t index, CStalEuroStavKsElem* member, CKsRecord* combination);
    bool AxialAlongBorneOut() const;
    // For a member with unequal flanges checked in a chosen pattern: notes the class of each of its
    // sections by the sign of the section's M_y. ClassesBorneOut: whether each such member showed
    // one class for each sign, the larger on a sign that some section has in every pattern, so
    // that its class is the same in every pattern.
    void NoteClassesBySign(std::size_t index, CStalEuroStavKsElem* member, CKsRecord* combination);
    bool ClassesBorneOut() const;

    // The pattern's axial force of each element of the line's model (N, compression negative),
    // from the section forces the pattern filled (FillPatternRecords) or, with a pattern space
    // (chosen patterns), from the space's values of the pattern; false where a record is missing.
    bool PatternAxialForces(CLastKopiKBRec* loads, const KsPatternSpace* space, const unsigned char* pattern,
                            std::vector<double>& axial);
    // The records of the elements' end sections in the load copy, found once per run of patterns.
    bool FindAxialRecords(CLastKopiKBRec* loads);
    // Each member's flexural and torsional buckling lengths from the line's critical loads under
    // the axial forces; changed: whether a member's length differs from what it was.
    // envelope: the axial forces are each element's largest compression over the combination's
    // patterns; the lengths are then at least those of the run's presets (the lowest mode of the
    // envelope bounds every pattern's lowest from below, and the presets' are today's rule), and
    // every pattern of the combination keeps them.
    void ApplyCriticalLoads(const std::vector<double>& axial, bool& changed, bool envelope = false);
    // The largest lengths the members took in the designed combinations, shown once the run is
    // through.
    void ShowLongestLengths();

    CStatBjelkKsRec* m_root;
    // The line's critical loads of the run's analysis model, and what each member took of them:
    // per member its torsional length by the rule of the run's presets, and the largest flexural
    // lengths about y and z of the run.
    KsLineCriticalLoads m_critical;
    std::vector<float> m_torsionalRule;
    std::vector<std::array<float, 2>> m_ruleLengths;
    // The combination's patterns keep the lengths the choice found (one shape of axial forces, or
    // the envelope's).
    bool m_bEnvelopeLengths = false;
    std::vector<std::array<float, 2>> m_longest;
    struct AxialRecords {
        const CLastKopiKBRec* loads = nullptr;
        std::size_t elements = 0;
        std::vector<std::array<CKsRecord*, 2>> ends;   // per element of the model, its first and last section's
        std::vector<std::array<long, 2>> bases;        // their result items in the unit responses, found once
    };
    // The bases of m_axialRecords' ends; false where one has none.
    bool AxialBases();
    AxialRecords m_axialRecords;
    // Per chosen pattern of the current combination, in order: the members it is checked for;
    // empty while every pattern is checked.
    std::vector<std::vector<char>> m_chosenMembers;
    std::size_t m_nextChosen = 0;
    const std::vector<char>* m_pChosen = nullptr;
    // The analysis sections of the chosen run, found at its first pattern: per member (by index in
    // Members()) the section copies that stand for its check sections, and those of no member. A
    // chosen pattern then sums and stores its own members' sections without walking every
    // section of the beam.
    struct SectionAt {
        CTverrsnittKopiKBElem* copy;
        CKsRecordList* sections;   // its element's
        int index;
    };
    struct PatternSections {
        const CLastKopiKBRec* loads = nullptr;
        const CKsRecordList* elements = nullptr;
        int elementCount = -1;
        std::vector<std::vector<SectionAt>> ofMember;
        std::vector<SectionAt> ofNone;
    };
    PatternSections m_patternSections;
    // Per member: its patterns were chosen with Annex A's C_my,0 raised by ε_y; in a chosen
    // pattern it failed clear of the failure value; in a chosen pattern it held but came near its
    // limit; in a chosen pattern a section's shear passed half its resistance.
    std::vector<char> m_raisedMembers;
    std::vector<char> m_pastLimit;
    std::vector<char> m_nearLimit;
    std::vector<char> m_highShear;
    // Per member: whether its axial force changes along it, and what its checks in the chosen
    // patterns showed (NoteAxialAlong), about y and z: the largest axial utilisation, and
    // whether the expression governed at a section of it in a pattern of that utilisation.
    struct AxialAlong {
        struct Shown {
            float top = -1;
            bool shown = false;
        };
        bool changes = false, unsure = false;
        Shown y, z;
    };
    std::vector<AxialAlong> m_axialAlong;
    // Per member with unequal flanges: the signs of M_y (1 sagging, 2 hogging, as the check
    // reads its moments) that every pattern has at some section, and the class its sections
    // showed under each sign in the chosen patterns (0 none yet, -1 two of them).
    struct ClassesBySign {
        int held = 0;
        int bySign[2] = {0, 0};
        // Its lateral-torsional patterns were searched for with W of classes 1 to 3 alone.
        bool uptoClassThree = false;
        // Its class may change with the pattern: its values were sought per set of signs.
        bool byType = false;
    };
    std::vector<ClassesBySign> m_classesBySign;
    bool m_bChosenNearLimit = false;
    // With the larger-profile search, per round of chosen patterns: whether it stepped a profile,
    // and whether a member came near its limit. Per geometry stepped since the combination's
    // start, the profiles it has had, the first first.
    bool m_bRoundStepped = false;
    bool m_bRoundNearLimit = false;
    struct Stepped {
        CStalGeomKsRec* geometry = nullptr;
        std::string name;  // the geometry's, at the start
        std::vector<CProLibProfil*> profiles;
    };
    std::vector<Stepped> m_stepped;
    // The messages of the steps of the chosen rounds, shown once they settle and dropped where
    // every pattern steps again and shows its own; with the once-per-calculation warnings they
    // set (a word of bits per index), taken back then.
    std::vector<KsRecordingMessageSink::Message> m_heldMessages;
    std::vector<unsigned> m_heldWarnings;
    bool m_bIncreasedAtStart = false;
    // The raise of a line of several profiles (StepLine), over the passes of a run. Per geometry
    // of the line, the profiles it has had in the run, the first first (each a row heavier than
    // the one before); the geometries that, a row lighter at the current profiles, failed; the
    // one that is a row lighter in this pass. Of this pass: whether a member failed, each
    // geometry's largest utilisation, and the geometries of the members that failed.
    struct LineRaise {
        bool on = false;
        struct Steps {
            CStalGeomKsRec* geometry = nullptr;
            std::vector<CProLibProfil*> profiles;
        };
        std::vector<Steps> steps;
        std::vector<CStalGeomKsRec*> tried;
        CStalGeomKsRec* trial = nullptr;
        int passes = 0;
        bool fails = false;
        std::vector<std::pair<CStalGeomKsRec*, float>> largest;
        std::vector<CStalGeomKsRec*> failing;
    };
    LineRaise m_line;
    // What the members' checks asked of their profiles, kept over the patterns of a combination
    // while no profile can change (no larger-profile search).
    std::shared_ptr<KsKeptProfileAnswers> m_profileAnswers;
    CKsRecord* m_pCurrent = nullptr;
    bool m_bDesignOn = false;
    bool m_bDesignRan = false;
    bool m_bSectionIncreased = false;
    // The analysis of the run: second order, its initial curvature, its planes.
    bool m_bSecondOrder = false;
    bool m_bCurvature = false;
    int m_nPlanes = 0;
};
