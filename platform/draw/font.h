#pragma once

#include "platform/core/geometry.h"

#include <memory>
#include <string>

// A font description and the font made from it. Heights are in logical units (1/300 inch): the font's em
// height is |lfHeight|, whatever the sign, so that text measures and draws alike on every device.

constexpr int LF_FACESIZE = 32;
// The longest face name anything of the program holds: the font table, the face list and the editor alike.
constexpr std::size_t kMaxFaceLength = LF_FACESIZE - 1;

constexpr int FW_NORMAL = 400;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;

constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE PROOF_QUALITY = 2;

constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = ANSI_CHARSET;
    BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
    BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE lfQuality = DEFAULT_QUALITY;
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    // Windows-1252 bytes, zero-terminated; at most LF_FACESIZE - 1 characters.
    char lfFaceName[LF_FACESIZE] = {};

    std::string Face() const;
    // The em height in logical units: |lfHeight|, or the default 10-point height when it is 0. The most
    // negative height has no positive counterpart and gives the largest one.
    int EmHeight() const;
    // Copies at most LF_FACESIZE - 1 bytes of the face and terminates it.
    void SetFace(const std::string& face);
    bool operator==(const LOGFONT& other) const;
};

// Integer text metrics in logical units; tmHeight is tmAscent + tmDescent, as the system reports it.
struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

// A font made from a LOGFONT. The toolkit font behind it is made on first use and cached with its metrics;
// measuring code reaches it only through a text measurer (platform/draw/text_measurer.h).
class CFont {
public:
    CFont();
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Never fails here: the font system substitutes a face it lacks.
    BOOL CreateFontIndirect(const LOGFONT* lf);
    bool HasFont() const { return m_bCreated; }
    const LOGFONT& GetLogFont() const { return m_logFont; }

    struct Impl;
    // The toolkit side of the font, for the platform's own backends.
    Impl& GetImpl() const;

private:
    LOGFONT m_logFont;
    bool m_bCreated = false;
    mutable std::unique_ptr<Impl> m_pImpl;
};
