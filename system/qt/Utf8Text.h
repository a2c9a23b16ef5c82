#pragma once

#include "base/String.h"

#include <QString>
#include <QStringView>

#include <string_view>

// The portable code's texts are UTF-8 (CString); Qt's are UTF-16. The
// length is passed, so a text with an embedded NUL is taken whole.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline CString FromQString(QStringView text) {
    return text.toUtf8().toStdString();
}
