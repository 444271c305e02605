// The error dialog's two pictures, drawn here: the background that fills the whole dialog (a
// navy side panel and a thin frame, since the window has no border of its own) and the icon
// above the message area.
#pragma once

#include <QPixmap>
#include <QSize>

QPixmap erroBackgroundPicture(QSize size);
QPixmap erroIconPicture(QSize size);
