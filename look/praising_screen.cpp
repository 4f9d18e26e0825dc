/*
 * Gives each praise voice a member function of its own and lets a screen put one off until later.
 * The members turn a fixed enum value into a playPraise call; schedulePraise goes the other way,
 * from a value known only at run time to the member that plays it.
 */
#include "look/praising_screen.h"

void PraisingScreen::nice_vocal() { playPraise(Praise::nice); }
void PraisingScreen::perfect_vocal() { playPraise(Praise::perfect); }
void PraisingScreen::wow_vocal() { playPraise(Praise::wow); }
void PraisingScreen::suitsperfect_vocal() { playPraise(Praise::suitsperfect); }
void PraisingScreen::thatsawesome_vocal() { playPraise(Praise::thatsawesome); }
void PraisingScreen::thatsgreat_vocal() { playPraise(Praise::thatsgreat); }
void PraisingScreen::thatspretty_vocal() { playPraise(Praise::thatspretty); }
void PraisingScreen::adorable_vocal() { playPraise(Praise::adorable); }
void PraisingScreen::awesome_vocal() { playPraise(Praise::awesome); }
void PraisingScreen::cool_vocal() { playPraise(Praise::cool); }
void PraisingScreen::beautiful_vocal() { playPraise(Praise::beautiful); }
void PraisingScreen::youlookamazing_vocal() { playPraise(Praise::youlookamazing); }

void PraisingScreen::schedulePraise(Praise praise, float seconds) {
    using Member = void (PraisingScreen::*)();
    // Pairs each value with its member's address; a praise added to the enum needs a row here too,
    // or scheduling it does nothing.
    static constexpr std::pair<Praise, Member> kMembers[] = {
        {Praise::nice, &PraisingScreen::nice_vocal},
        {Praise::perfect, &PraisingScreen::perfect_vocal},
        {Praise::wow, &PraisingScreen::wow_vocal},
        {Praise::suitsperfect, &PraisingScreen::suitsperfect_vocal},
        {Praise::thatsawesome, &PraisingScreen::thatsawesome_vocal},
        {Praise::thatsgreat, &PraisingScreen::thatsgreat_vocal},
        {Praise::thatspretty, &PraisingScreen::thatspretty_vocal},
        {Praise::adorable, &PraisingScreen::adorable_vocal},
        {Praise::awesome, &PraisingScreen::awesome_vocal},
        {Praise::cool, &PraisingScreen::cool_vocal},
        {Praise::beautiful, &PraisingScreen::beautiful_vocal},
        {Praise::youlookamazing, &PraisingScreen::youlookamazing_vocal},
    };
    // Praise::none matches no row, so praiseVoice, which must not be given it, isn't called. Each
    // value has one row, so at most one call is scheduled: wow matches the third and passes
    // wow_vocal.
    for (const auto& [p, member] : kMembers)
        if (p == praise) after(seconds, praiseVoice(p).function, member);
}
