/*
 * Turns an errno value into a file exception that keeps the number, the file name and the system's
 * message beside a broader cause. Callers can branch on the cause without knowing the platform's
 * error codes.
 */
#include "platform/io/file_exception.h"

#include <cerrno>
#include <cstring>
#include <utility>

CFileException::CFileException(Cause cause, int osError, std::string fileName, std::string detail)
    : m_cause(cause)
    , m_lOsError(osError)
    , m_strFileName(std::move(fileName))
    , m_what(std::move(detail))
{
}

CFileException CFileException::FromErrno(int osError, std::string fileName)
{
    return CFileException(ErrnoToException(osError), osError, std::move(fileName), std::strerror(osError));
}

CFileException::Cause CFileException::ErrnoToException(int osError)
{
    // Several codes share a cause, so the mapping cannot be reversed; the exact code survives only
    // in m_lOsError.
    switch (osError) {
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EACCES:
    case EPERM:
    case EROFS:
        return accessDenied;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EBADF:
        return invalidFile;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ENOLCK:
    case EDEADLK:
        return lockViolation;
    // A file that may grow no further fills its disk as far as the user can tell.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    // Codes without a closer cause, such as EINVAL, end here.
    default:
        return generic;
    }
}
