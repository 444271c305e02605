// The bounds a message read from outside must keep before the XML reader sees it: its size,
// its nesting, the attributes of one element and the namespaces in scope, and no DTD (SOAP
// forbids one, and with it go entity expansion and external entities). Qt's stream reader
// compares each attribute with every earlier one of its element and looks a prefix up
// through every declaration in scope, so without these bounds a megabyte of attributes takes
// minutes; within them reading takes time and memory in proportion to the message.
#pragma once

#include <QByteArray>

#include <cstddef>

namespace zsoap {

inline constexpr qsizetype kMaxMessageBytes = 16 * 1024 * 1024;
inline constexpr int kMaxMessageDepth = 64;       // elements, the envelope's included
inline constexpr int kMaxElementAttributes = 256; // namespace declarations included
inline constexpr int kMaxNamespacesInScope = 256;

// Throws EnvelopeError naming the bound passed and, past the size, its line.
void checkMessageBounds(const QByteArray &xml);

} // namespace zsoap
