#include "GenMatKBRec.h"

KS_IMPLEMENT_SERIAL(CGenMatKBRec, CGenMatKsRec, 510)
