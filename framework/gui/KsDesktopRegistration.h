#pragma once

#include <QString>

// The program's document type as the Linux desktop knows it: a desktop entry that opens a
// document given as its one argument, and a shared-mime-info type for the program's extension.
struct KsDesktopType {
    QString program;       // "Vertra": the entry's name and file name
    QString description;   // what the program does
    QString extension;     // ".ksn"
    QString executable;    // the program's absolute path
};

// The user's data folder of the desktop: $XDG_DATA_HOME, else ~/.local/share.
QString KsDesktopDataHome();
// The MIME type of the program's documents ("application/x-vertra").
QString KsDocumentMimeType(const QString& program);
// The Exec line of the entry: the program quoted as the desktop entry rules ask, then the file.
// Empty for a path that no entry can hold (a line break in it).
QString KsDesktopExecLine(const QString& executable);

// Writes the desktop entry (applications/<program>.desktop) and the MIME type
// (mime/packages/<program>.xml) under the data folder where they are missing or say something
// else, and then has the desktop's MIME and entry databases brought up to date, each program
// started with an argument list. False when a file could not be written.
bool KsRegisterDocumentType(const KsDesktopType& type);
