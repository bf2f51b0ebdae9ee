/*
 * Only registers the class of the section copy; its link to the source is handled inline.
 */
#include "TverrsnittKopiKBElem.h"

KS_IMPLEMENT_SERIAL(CTverrsnittKopiKBElem, CKsTverrElem, 510)
