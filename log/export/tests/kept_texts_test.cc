// The formatter of kept records: its texts come back in the order the records were added, also
// when the caller's thread formats part of them itself or they are read by number, and an error
// raised on either thread is raised by texts().
#include "log/export/kept_texts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/record_bytes.h"
#include "platform/table/stored_records.h"
#include "platform/table/work_area.h"

namespace logbook {
namespace {

class KeptFormatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table::createTable(folder / "kept.dbf", {{"CALL", 'C', 8, 0}}));
    area.use(folder / "kept", "", {false, false});
  }
  // Record n's bytes: the deletion byte and its number as the call.
  std::string record(int n) const {
    std::string call = std::to_string(n);
    call.resize(8, ' ');
    return " " + call;
  }
  static void call(const table::RecordBytes& r, std::string& out) {
    out += std::string(r.fieldGetRaw(1)) + ";";
  }

  os::testing::ScratchFolder folder;
  table::WorkArea area;
};

// Each side waits on its first record until the other has begun one, so that both format some
// of the batches.
TEST_F(KeptFormatterTest, TextsKeepTheOrderAddedWhenTheCallerHelps) {
  std::atomic<bool> begun{false}, helped{false};
  std::atomic<int> byThread{0}, byHelper{0};
  auto await = [](const std::atomic<bool>& flag) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!flag && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  KeptFormatter formatter(
      area,
      [&](const table::RecordBytes& r, std::string& out) {
        begun = true;
        await(helped);
        ++byThread;
        call(r, out);
      },
      [&](const table::RecordBytes& r, std::string& out) {
        await(begun);
        helped = true;
        ++byHelper;
        call(r, out);
      });
  constexpr int kRecords = 5000;
  for (int n = 0; n < kRecords; ++n) formatter.add(record(n));
  const KeptTexts& texts = formatter.texts();
  ASSERT_EQ(texts.size(), std::size_t{kRecords});
  for (int n = 0; n < kRecords; ++n) {
    std::string want = record(n).substr(1) + ";";
    ASSERT_EQ(texts[static_cast<std::size_t>(n)], want) << n;
  }
  EXPECT_GT(byThread, 0);
  EXPECT_GT(byHelper, 0);
  EXPECT_EQ(byThread + byHelper, kRecords);
}

// Three threads without a helper, each holding its first record until all three have one, so
// that each formats some of the batches; records come one by one and in whole runs.
TEST_F(KeptFormatterTest, TextsOfSeveralThreadsKeepTheOrderAdded) {
  constexpr int kThreads = 3;
  std::atomic<int> begun{0};
  std::vector<std::atomic<int>> byThread(kThreads);
  std::vector<KeptFormat> formats;
  for (int t = 0; t < kThreads; ++t)
    formats.push_back([&, t, first = true](const table::RecordBytes& r, std::string& out) mutable {
      if (first) {
        first = false;
        ++begun;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (begun < kThreads && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ++byThread[t];
      call(r, out);
    });
  KeptFormatter formatter(area, std::move(formats), {});
  constexpr int kRecords = 6000;
  for (int n = 0; n < kRecords;) {
    if (n % 1000 < 500) {
      formatter.add(record(n++));
      continue;
    }
    std::vector<char> run;
    for (int k = 0; k < 300 && n < kRecords; ++k) {
      const std::string r = record(n++);
      run.insert(run.end(), r.begin(), r.end());
    }
    formatter.add(std::move(run));
  }
  const KeptTexts& texts = formatter.texts();
  ASSERT_EQ(texts.size(), std::size_t{kRecords});
  for (int n = 0; n < kRecords; ++n)
    ASSERT_EQ(texts[static_cast<std::size_t>(n)], record(n).substr(1) + ";") << n;
  for (int t = 0; t < kThreads; ++t) EXPECT_GT(byThread[t], 0) << t;
}

TEST_F(KeptFormatterTest, WithoutAHelperTheThreadFormatsEveryRecord) {
  KeptFormatter formatter(area, call);
  for (int n = 0; n < 700; ++n) formatter.add(record(n));
  const KeptTexts& texts = formatter.texts();
  ASSERT_EQ(texts.size(), 700u);
  EXPECT_EQ(texts[0], "0       ;");
  EXPECT_EQ(texts[699], "699     ;");
}

TEST_F(KeptFormatterTest, AnErrorOfTheHelperIsRaisedByTexts) {
  std::atomic<bool> failed{false};
  KeptFormatter formatter(
      area,
      [&](const table::RecordBytes& r, std::string& out) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!failed && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        call(r, out);
      },
      [&](const table::RecordBytes&, std::string&) {
        failed = true;
        throw std::runtime_error("helper");
      });
  for (int n = 0; n < 3000; ++n) formatter.add(record(n));
  EXPECT_THROW(formatter.texts(), std::runtime_error);
}

// Records given by number are read from the table when formatted, between records given as
// bytes; a record the file lost meanwhile makes texts() raise. Texts joined in another order on
// threads side by side give what they give one after the other.
TEST_F(KeptFormatterTest, RecordsByNumberAreReadWhenFormattedAndTextsJoinInAnyOrder) {
  for (int n = 1; n <= 3000; ++n) {
    area.append();
    area.fieldPut(1, std::to_string(n));
  }
  ASSERT_TRUE(area.commit());
  auto stored = std::make_shared<const table::StoredRecords>(area);
  std::vector<std::uint32_t> numbers;
  for (std::uint32_t r = 2; r <= 3000; r += 3) numbers.push_back(r);
  std::vector<std::string> want;
  {
    std::vector<KeptFormat> formats(2, call);
    KeptFormatter formatter(area, std::move(formats), call);
    for (int n = 0; n < 100; ++n) {
      formatter.add(record(-n));
      want.push_back(record(-n).substr(1) + ";");
    }
    formatter.add(stored, numbers);
    for (const std::uint32_t r : numbers)
      want.push_back(record(static_cast<int>(r)).substr(1) + ";");
    formatter.add(record(-1000));
    want.push_back(record(-1000).substr(1) + ";");
    const KeptTexts& texts = formatter.texts();
    ASSERT_EQ(texts.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(texts[i], want[i]) << i;

    std::vector<std::uint32_t> order;
    std::string plain;
    for (std::uint32_t i = static_cast<std::uint32_t>(want.size()); i-- > 0;)
      if (i % 5 != 1) {
        order.push_back(i);
        plain += want[i];
      }
    for (const std::uint32_t parts : {1u, 3u, 8u}) {
      const JoinedTexts joined = joinTexts(texts, order, parts);
      EXPECT_EQ(std::string(joined.bytes.get(), joined.size), plain) << parts;
    }
    EXPECT_EQ(joinTexts(texts, {}, 4).size, 0u);
  }

  ASSERT_EQ(
      ::truncate((folder / "kept.dbf").c_str(), area.headerLength() + 1000 * area.recordLength()),
      0);
  KeptFormatter formatter(area, call, call);
  formatter.add(stored, numbers);
  EXPECT_THROW(formatter.texts(), KeptRecordLost);
}

}  // namespace
}  // namespace logbook
