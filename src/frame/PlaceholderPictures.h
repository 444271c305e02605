// Placeholder pictures of the data module's image lists: a drawn lorry (plain or with a check
// mark, for the check-list list) and a tyre, each numbered. No form of the library shows them.
#pragma once

#include <QPainter>
#include <QSize>

void paintVehicle(QPainter &painter, int index, QSize size, bool checkList);
void paintTyre(QPainter &painter, int index, QSize size);
