#include "KsRecordPtr.h"

KS_IMPLEMENT_SERIAL(CKsRecordPtr, KsObject, 510)
KS_IMPLEMENT_SERIAL(CKsRecordRef, KsObject, 510)
