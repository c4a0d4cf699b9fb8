#pragma once

#include <exception>
#include <string>

// Why a file could not be opened, read or written; the causes are the class library's, so the framework can
// pick its message for each. The detail is the system's own reason, for the log.
class CFileException : public std::exception {
public:
    enum Cause {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException(Cause cause, int osError, std::string fileName, std::string detail);
    // The cause and the system's text for an error number.
    static CFileException FromErrno(int osError, std::string fileName);
    static Cause ErrnoToException(int osError);
    const char* what() const noexcept override { return m_what.c_str(); }

    Cause m_cause;
    int m_lOsError; // the error number, or 0 when no call of the system failed
    std::string m_strFileName;

private:
    std::string m_what;
};
