// The song shop: buying with exactly enough coins and one short, the weights a
// purchase and an equip leave, the equipped row's tap, and the songs the
// weights draw.
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "engine/ui/slider.h"
#include "game/ui/screens/ui_info.h"
#include "game/util/random_extension.h"
#include "tests/game/ui/screens/progression_fixture.h"

namespace screentest {
namespace {

// Drives the shop by calling InteractItem as a tap on a row would, then reads the outcome from the
// save record, the cards, the analytics and the screen on top. Tests build the progression first
// and open the shop before tapping. Weights are compared with a vector that has 1 at a single
// song, which is what a fresh save, a purchase and an equip must each leave. Only the sliders are
// used to split the weight. Song indices start at 0, while the messages count songs from 1, so
// index 2 is "song 3".
class ShopScreenTest : public ProgressionTest {
 protected:
  // The weights of the first `count` songs.
  std::vector<float> Weights(int count = kSongs) const {
    // The range is copied, so the result keeps the weights as they were at the call. Nothing
    // clamps count, so it must not exceed the array's length.
    const auto& all = Record().ShopItemSelectionProbabilityArray;
    return {all.begin(), all.begin() + count};
  }
  // OneHot(2, 4) gives 0, 0, 1, 0. EXPECT_EQ compares these floats exactly, so a weight left at
  // 0.999 would fail. The index must lie within count.
  static std::vector<float> OneHot(int index, int count = kSongs) {
    std::vector<float> weights(static_cast<std::size_t>(count), 0.0f);
    weights[static_cast<std::size_t>(index)] = 1.0f;
    return weights;
  }
};

TEST_F(ShopScreenTest, AFreshSaveOwnsTheFirstSongWithAllTheWeight) {
  BuildProgression();
  OpenShop();
  EXPECT_EQ(Weights(), OneHot(0));
  EXPECT_TRUE(Song(0)._postPurchaseHolderGameObject.Get()->ActiveSelf());
  EXPECT_FALSE(Song(1)._postPurchaseHolderGameObject.Get()->ActiveSelf());
  EXPECT_EQ(Analytics().LastSent(), "UIShop");
}

TEST_F(ShopScreenTest, ExactlyThePriceBuysTheSongAndOneCoinLessDoesNot) {
  BuildProgression();
  OpenShop();
  // Index 2 costs 200, so this is one coin short. The refused purchase must take nothing and put
  // the message on top.
  Record().Coin = 199;
  _shop->InteractItem(2);
  EXPECT_FALSE(Record().OwnShopItemArray[2]);
  EXPECT_EQ(Record().Coin, 199);
  EXPECT_EQ(_controller->ActiveUI(), UIType::Info);
  EXPECT_EQ(_info->Info(), game::UIInfo::InfoType::FailedShopItemPurchase);
  // Closes the message, so that the second attempt starts from the shop again.
  _controller->UIHide();
  Step();
  Record().Coin = 200;
  _shop->InteractItem(2);
  EXPECT_TRUE(Record().OwnShopItemArray[2]);
  EXPECT_EQ(Record().Coin, 0);
  EXPECT_EQ(Weights(), OneHot(2));
  EXPECT_EQ(Record().CurrentEquippedShopItem, 2) << "the bought song plays next: it is the equipped one";
  EXPECT_TRUE(Song(2)._postPurchaseHolderGameObject.Get()->ActiveSelf());
  EXPECT_FALSE(Song(2)._prePurchaseHolderGameObject.Get()->ActiveSelf());
}

// The event depends on earlier purchases, not on songs owned: song 0 comes free with the save, yet
// buying song 1 still counts as the first.
TEST_F(ShopScreenTest, TheFirstPurchaseIsBoughtAndTheSecondMultiple) {
  BuildProgression();
  OpenShop();
  Record().Coin = 1000;
  _shop->InteractItem(1);
  EXPECT_EQ(Analytics().LastSent(), "UIShopItemBought");
  _shop->InteractItem(2);
  EXPECT_EQ(Analytics().LastSent(), "UIShopItemMultipleBought");
}

TEST_F(ShopScreenTest, TheEquippedRowsTapDoesNothingAndAnotherOwnedRowIsEquipped) {
  BuildProgression();
  OpenShop();
  Record().Coin = 1000;
  _shop->InteractItem(3);
  ASSERT_EQ(Weights(), OneHot(3));
  ASSERT_EQ(Record().CurrentEquippedShopItem, 3);
  _shop->InteractItem(3);  // the equipped song, holding all the weight
  EXPECT_EQ(Weights(), OneHot(3));
  EXPECT_EQ(Record().CurrentEquippedShopItem, 3);
  // Song 0 is owned from the start, so this tap equips it without a purchase.
  _shop->InteractItem(0);
  EXPECT_EQ(Record().CurrentEquippedShopItem, 0);
  EXPECT_EQ(Weights(), OneHot(0));
  _shop->InteractItem(3);
  EXPECT_EQ(Record().CurrentEquippedShopItem, 3);
  EXPECT_EQ(Weights(), OneHot(3));
  // Only the first tap was a purchase: 1000 - 300 = 700. The three later taps must cost nothing.
  EXPECT_EQ(Record().Coin, 700);
}

// What each owned card reads: "Equipped" on the one song that plays every game,
// "Equip" on the others, and its slider at its song's weight.
TEST_F(ShopScreenTest, EveryCardsLabelAndSliderAgreeWithTheWeights) {
  BuildProgression();
  OpenShop();
  Record().Coin = 1000;
  // Passing -1 as equipped matches no index, so every owned card must then show its prompt and
  // none its mark.
  const auto expectCards = [&](int equipped, const char* when) {
    for (int i = 0; i < kSongs; ++i) {
      if (!Record().OwnShopItemArray[static_cast<std::size_t>(i)]) continue;
      game::ShopItem& card = Song(i);
      EXPECT_EQ(card._equippedMarkGameObject.Get()->ActiveSelf(), i == equipped) << when << ", song " << i;
      EXPECT_EQ(card._equipPromptGameObject.Get()->ActiveSelf(), i != equipped) << when << ", song " << i;
      EXPECT_FLOAT_EQ(card._probabilitySlider.Get()->Value(),
                      Record().ShopItemSelectionProbabilityArray[static_cast<std::size_t>(i)])
          << when << ", song " << i;
    }
  };
  expectCards(0, "fresh");
  _shop->InteractItem(2);
  expectCards(2, "song 3 bought");
  _shop->InteractItem(1);
  expectCards(1, "song 2 bought");
  // Song 1 no longer holds all the weight after this, so no card may read as equipped, though
  // nothing else was tapped.
  Song(2)._probabilitySlider.Get()->SetValue(0.5f);
  expectCards(-1, "weight shared out by a slider");
  _shop->InteractItem(1);
  EXPECT_EQ(Weights(), OneHot(1)) << "a tap on the equipped song gives it all the weight again";
  expectCards(1, "song 2 equipped again");
}

// An unowned song's Buy looks switched off while the coins do not reach its
// price (song 2 costs 100, song 3 200); a tap still answers with the message.
TEST_F(ShopScreenTest, BuyLooksSwitchedOffWhileTheCoinsDoNotReachThePrice) {
  BuildProgression();
  struct Case {
    int coins;
    bool song2Short;
    bool song3Short;
  };
  // The amounts sit on both sides of each price: 99 and 100 for song 2, 199 and 200 for song 3.
  for (const Case& c : {Case{0, true, true}, Case{99, true, true}, Case{100, false, true}, Case{199, false, true},
                        Case{200, false, false}}) {
    SCOPED_TRACE(c.coins);
    // Coins are set before the shop opens, so each pass checks what opening it works out for the
    // cards.
    Record().Coin = c.coins;
    OpenShop();
    EXPECT_EQ(Song(1)._cannotAffordGameObject.Get()->ActiveSelf(), c.song2Short);
    EXPECT_EQ(Song(2)._cannotAffordGameObject.Get()->ActiveSelf(), c.song3Short);
    // ActiveSelf reads only the object's own flag. This also needs its parents active, so the
    // switched-off look must really be on display.
    EXPECT_TRUE(Song(1)._cannotAffordGameObject.Get()->ActiveInHierarchy() == c.song2Short);
    _controller->UIHide();
    Step();
  }
  Record().Coin = 1000;
  OpenShop();
  _shop->InteractItem(2);
  EXPECT_FALSE(Song(2)._cannotAffordGameObject.Get()->ActiveInHierarchy()) << "an owned song has no Buy";
}

TEST_F(ShopScreenTest, SliderWeightsOfAQuarterAndThreeQuartersDrawTheSongsInThatProportion) {
  BuildProgression();
  OpenShop();
  Record().Coin = 100;
  _shop->InteractItem(1);
  Song(0)._probabilitySlider.Get()->SetValue(0.25f);
  Song(1)._probabilitySlider.Get()->SetValue(0.75f);
  std::array<int, kSongs> drawn{};
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i)
    ++drawn[static_cast<std::size_t>(
        game::RandomExtension::FitnessProportionateSelection(Record().ShopItemSelectionProbabilityArray))];
  // This holds exactly, whatever the random sequence: a single draw of a song with no weight would
  // make the sum fall short.
  EXPECT_EQ(drawn[0] + drawn[1], kDraws);
  // Within four standard deviations (about 245 draws) of 5000 and 15000.
  EXPECT_NEAR(drawn[0], kDraws / 4, 250);
  // One standard deviation is sqrt(20000 * 0.25 * 0.75), about 61.2. Both counts add up to kDraws,
  // so they miss their targets by the same amount and share one tolerance.
  EXPECT_NEAR(drawn[1], kDraws * 3 / 4, 250);
}

TEST_F(ShopScreenTest, HidingTheShopShowsItsFirstPageNextTime) {
  BuildProgression();
  OpenShop();
  game::UIScrollRectSnapScroll& pages = *_shop->_uiScrollRectSnapScroll.Get();
  // The scroll is animated, so time has to pass before the hide for the shop to be away from its
  // first page.
  pages.LerpToPage(4);
  StepSeconds(1.0);
  _controller->UIHide();
  Step();
  EXPECT_EQ(pages.CurrentPage(), 0);
  // The page number alone could be reset while the content stayed scrolled, so the container's
  // position is checked too.
  EXPECT_EQ(_shop->_shopItemContainerTransform.Get()->AnchoredPosition(), pages.PagePositions()[0]);
}

}  // namespace
}  // namespace screentest
