/*
 * Builds a new image from a model record, creates one channel in the first group at 480.0 and
 * takes a snapshot; savedBytes writes it with saveDataFile into a temporary folder and returns the
 * file's bytes.
 */
#pragma once
// A configuration with a channel, and a folder to save it in.
#include <gtest/gtest.h>

#include "core/channels/channel_store.h"
#include "core/files/data_file.h"
#include "tests/core/test_support.h"

namespace zid {

class DataFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeNew(image, test::record("Q0130", 7, 0x50, 4));
        ChannelStore store(image);
        store.createChannel(0, 0);
        store.setChannelFrequency(0, 0, false, "480.0");
        image.takeSnapshot();
    }
    std::vector<std::uint8_t> savedBytes() {
        const auto path = dir.file("a.dat");
        EXPECT_EQ(saveDataFile(image, path).result, SaveResult::Written);
        return test::readFile(path);
    }
    RadioImage image;
    test::TempDir dir;
};

}  // namespace zid
