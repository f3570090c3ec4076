#pragma once

#include "dataset/DatasetContent.h"

#include <QByteArray>

// Shared by the two packet fuzz targets: a packet the reader accepts must survive our writers and
// read back with as many records; a refusal must be a DatasetError.
namespace PacketFuzzing {

void readAndRewrite(const QByteArray &data, DatasetContent (*read)(const QByteArray &data));

} // namespace PacketFuzzing
