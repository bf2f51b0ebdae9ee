#pragma once

// The texts of the warning bits that the steel checks raise through the document's WarnOnce.
// The steel document answers its GetWarningId with this.

// The string id of a single warning bit; 0 for no bit, several bits or an unknown bit.
int KsSteelWarningId(unsigned bit);
