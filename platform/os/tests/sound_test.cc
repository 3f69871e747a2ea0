/*
 * Checks which sink receives messageBeep and tone: the default one, or another for as long as a
 * SoundSinkGuard lives. Both record their calls as events, which the tests compare.
 */
#include "platform/os/sound.h"

#include <gtest/gtest.h>

namespace os {
namespace {

using Event = RecordingSoundSink::Event;

TEST(Sound, DefaultSinkRecordsBeepsAndTones) {
  RecordingSoundSink& sink = defaultSoundSink();
  // The default sink is shared by the whole process and may hold events of earlier tests.
  sink.clear();
  messageBeep(kBeepExclamation);
  tone(500, kToneTickMs);
  EXPECT_EQ(sink.events(),
            (std::vector<Event>{{Event::Kind::kBeep, 48, 0, 0}, {Event::Kind::kTone, 0, 500, 55}}));
}

TEST(Sound, InstalledSinkTakesOverAndKeepsTheLastCalls) {
  // Room for two events: of the three beeps below, the oldest, kBeepSimple, is dropped.
  RecordingSoundSink mine(2);
  {
    SoundSinkGuard guard(mine);
    for (std::uint32_t type : {kBeepSimple, kBeepQuestion, kBeepAsterisk}) messageBeep(type);
  }
  // The guard is gone, so this beep goes to the default sink and leaves mine unchanged.
  messageBeep(kBeepCritical);
  EXPECT_EQ(mine.events(), (std::vector<Event>{{Event::Kind::kBeep, kBeepQuestion, 0, 0},
                                               {Event::Kind::kBeep, kBeepAsterisk, 0, 0}}));
  EXPECT_EQ(defaultSoundSink().events().back(), (Event{Event::Kind::kBeep, 16, 0, 0}));
}

}  // namespace
}  // namespace os
