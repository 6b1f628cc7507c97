#include "platform/core/Quote.h"

#include <cstdint>

namespace sl {
namespace {

// The length of the well-formed UTF-8 sequence at `text[i]`, or 0; `code` receives its code point.
std::size_t utf8Sequence(std::string_view text, std::size_t i, std::uint32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3fu);
    }
    // Overlong forms, surrogates and code points past Unicode are not UTF-8.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10ffff)) ||
        (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return length;
}

// Code points a terminal shows as nothing or acts on: the C1 controls, line and paragraph
// separators, and the marks that reverse the direction of the text after them.
bool invisible(std::uint32_t code) {
    return (code >= 0x80 && code <= 0x9f) || (code >= 0x200b && code <= 0x200f) ||
           (code >= 0x2028 && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069) || code == 0xfeff;
}

void appendHex(std::string& out, unsigned char b) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 0xf];
}

}  // namespace

std::string escaped(std::string_view text, std::size_t maxBytes) {
    const std::size_t shown = text.size() > maxBytes ? maxBytes : text.size();
    std::string out;
    for (std::size_t i = 0; i < shown;) {
        const char c = text[i];
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) {
            std::uint32_t code = 0;
            const std::size_t length = utf8Sequence(text, i, code);
            // A sequence cut by the length limit is shown as bytes, like any other broken one.
            if (length > 0 && i + length <= shown && !invisible(code)) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                const std::size_t bytes = length > 0 && i + length <= shown ? length : 1;
                for (std::size_t k = 0; k < bytes; ++k)
                    appendHex(out, static_cast<unsigned char>(text[i + k]));
                i += bytes;
            }
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            default:
                if (b < 0x20 || b == 0x7f)
                    appendHex(out, b);
                else
                    out += c;
        }
        ++i;
    }
    if (shown < text.size()) out += "\xe2\x80\xa6";  // an ellipsis
    return out;
}

std::string quote(std::string_view text, std::size_t maxBytes) {
    std::string out = "'" + escaped(text, maxBytes) + "'";
    if (text.size() > maxBytes) out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace sl
