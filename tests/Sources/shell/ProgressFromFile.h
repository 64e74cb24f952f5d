#pragma once
// A player's progress as a player file gives it back: written and read again by the file's own
// codec, for the tests of what the game does with numbers a damaged or hand-made file holds.

#include <gtest/gtest.h>

#include "Sources/shell/userdata/BinaryReader.h"
#include "Sources/shell/userdata/ProfileCodec.h"
#include "source/stream/cMemoryStream.h"

inline ProfileProgress ProgressFromFile(const ProfileProgress& written) {
  cMemoryStream bytes;
  EXPECT_TRUE(WriteProgress(bytes, written));
  bytes.Seek(0, 0);
  BinaryReader reader(bytes);
  ProfileProgress read;
  EXPECT_TRUE(ReadProgress(reader, read));
  return read;
}
