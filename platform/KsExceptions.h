#pragma once

#include <stdexcept>
#include <string>

// The only exceptions the system throws; one handler turns them into messages.
class KsException : public std::exception {
public:
    const char* what() const noexcept override { return "KsException"; }
};

// A file that cannot be read or written, with its cause.
class KsArchiveException : public KsException {
public:
    enum Cause {
        none = 0,
        generic = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };
    explicit KsArchiveException(Cause cause, std::string fileName = {})
        : m_cause(cause), m_fileName(std::move(fileName)) {}
    Cause GetCause() const { return m_cause; }
    const std::string& GetFileName() const { return m_fileName; }
    const char* what() const noexcept override { return "KsArchiveException"; }

private:
    Cause m_cause;
    std::string m_fileName;
};

// A silent abort: the user cancelled or declined; nothing is reported.
class KsUserException : public KsException {
public:
    const char* what() const noexcept override { return "KsUserException"; }
};

// Lack of memory.
class KsMemoryException : public KsException {
public:
    const char* what() const noexcept override { return "KsMemoryException"; }
};

// A file that cannot be opened, read or written, with its cause.
class KsFileException : public KsException {
public:
    enum Cause {
        none = 0,
        generic = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
        notAFile = 15,  // a folder, a FIFO or a device where a file is named
    };
    explicit KsFileException(Cause cause, std::string fileName = {})
        : m_cause(cause), m_fileName(std::move(fileName)) {}
    // The cause of a failed system call, from its error number.
    static Cause FromErrno(int error);
    Cause GetCause() const { return m_cause; }
    const std::string& GetFileName() const { return m_fileName; }
    const char* what() const noexcept override { return "KsFileException"; }

private:
    Cause m_cause;
    std::string m_fileName;
};

// An operation the program does not support.
class KsNotSupportedException : public KsException {
public:
    const char* what() const noexcept override { return "KsNotSupportedException"; }
};

// A record asked for a field its class does not declare, or for a declared field as another
// type: reported as an operation not supported, never a read or write beside the record.
class KsFieldIdException : public KsNotSupportedException {
public:
    KsFieldIdException(int fieldId, int declaredType, int askedTypes)
        : m_nFieldId(fieldId), m_nDeclaredType(declaredType), m_nAskedTypes(askedTypes) {}
    int GetFieldId() const { return m_nFieldId; }
    // The field's type code, -1 when the class does not declare the id.
    int GetDeclaredType() const { return m_nDeclaredType; }
    // The type codes the caller would accept, one bit each.
    int GetAskedTypes() const { return m_nAskedTypes; }
    const char* what() const noexcept override { return "KsFieldIdException"; }

private:
    int m_nFieldId;
    int m_nDeclaredType;
    int m_nAskedTypes;
};
