#pragma once
// Layout of the controller project file shared by its writer and reader: header fields, the
// option bits as the file orders them, and the output translation of old projects.
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/SFKTypes.h"

namespace sfk::projfile {

// The header's first field is its own length; later revisions appended fields, so the
// length tells which sections a file has.
constexpr size_t HeaderSize = 137;
constexpr uint8_t FormatVersion = 5;
constexpr uint8_t OldestVersion = 3;
constexpr std::array<uint8_t, 3> Signature = {0xD1, 0xD4, 0xCA}; // "СФК" in code page 1251
constexpr size_t NameWidth = 41;

// Header field positions (absolute file offsets are 4-byte unsigned values).
enum Field : size_t {
    fLength = 0,
    fSignature = 4,
    fVersion = 7,
    fSystemID = 8,
    fName = 9,
    fControllers = 50,
    fGroups = 54,
    fLinks = 58,
    fWorkPhases = 62,
    fCall1Phases = 66,
    fCycles = 70,
    fDayPlans = 74,
    fWeekPlans = 78,
    fYearPlan = 82,
    fPictureSize = 86,
    fPicture = 90,
    fScheme = 94,
    fOptions = 98,
    fAllRedTime = 100,
    fSpecialPhases = 101,
    fPhaseNumbers = 105,
    fCall2Phases = 109,
    fCallGroup1 = 113,
    fCallGroup2 = 117,
    fCalcTimes = 121,
    fWorkStepFlags = 125,
    fCall1StepFlags = 129,
    fCall2StepFlags = 133,
};

// The shortest header that holds each part of the project.
constexpr size_t WithPicture = 94;
constexpr size_t WithScheme = 98;
constexpr size_t WithOptions = 101;
constexpr size_t WithSpecialPhases = 109; // and phase numbers; shorter headers are old projects
constexpr size_t WithCall2 = 121;         // and the call groups
constexpr size_t WithCalcTimes = 125;
constexpr size_t WithWorkStepFlags = 129;
constexpr size_t WithCallStepFlags = 137;

// Version 5 stores each special phase's successor; 3 and 4 do not.
constexpr uint8_t VersionWithSuccessors = 5;

// The file's option bit n holds ProjectOptions bit OptionOfFileBit[n] (-1: unused).
constexpr std::array<int, 16> OptionOfFileBit = {poQuickCall,
                                                 poUseRedBlink,
                                                 poQuickStart,
                                                 poCalcTProm,
                                                 -1,
                                                 poSeasonTimeOff,
                                                 poOffFilterASSUD,
                                                 poSaveBittDU,
                                                 poASUDDSystem,
                                                 poSpecPhases,
                                                 -1,
                                                 -1,
                                                 -1,
                                                 -1,
                                                 -1,
                                                 -1};

// Day-plan cycle codes of the built-in cycles.
constexpr uint8_t YellowFlashCode = 0xFF;
constexpr uint8_t LightsOffCode = 0xFE;
// The code written for an entry without a cycle: past the list, below the built-in codes.
constexpr uint8_t NoCycleCode = 0xFD;

constexpr uint8_t NoController = 0xFF;
constexpr uint8_t NoOutput = 0xFF;

// Old configurators numbered outputs differently: per controller model identifier (0..8) and
// old output number (0..31), the present output number; NoOutput where there is none.
extern const std::array<std::array<uint8_t, 32>, 9> OutputFixTable;

} // namespace sfk::projfile
