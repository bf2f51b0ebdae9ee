#pragma once

#include "KsDataObject.h"

#include <QString>

#include <memory>

class QMimeData;

// The program's clipboard formats as MIME types on the desktop's clipboard, so that what one
// running program copies another one pastes: a format registered by name travels as
// "application/x-ks-clipboard;name=" followed by its name, percent-encoded; plain text as text.
namespace KsClipboardMime {
QString TypeOf(int format);
// The data's blocks as MIME data (the caller owns it).
QMimeData* ToMime(const KsDataObject& data);
// The program's own formats found in the MIME data, and the plain text too when asked; null when
// there are none. A format name the program never registered is left out: data from outside
// registers nothing.
std::unique_ptr<KsDataObject> FromMime(const QMimeData* mime, bool withText = false);
}

// The clipboard store on the desktop's clipboard (KsClipboardStore::SetBackend).
class KsDesktopClipboard : public KsClipboardBackend {
public:
    void SetData(std::unique_ptr<KsDataObject> data) override;
    KsDataObject* GetData() override;
    void Clear() override;

private:
    std::unique_ptr<KsDataObject> m_pRead;
};

// Makes the copy and paste commands use the desktop's clipboard from now on (once per process;
// needs the Qt application).
void KsUseDesktopClipboard();
