/*
 * Places a tagged piece around one or more probes and checks when the indicator reports it and
 * lights its sign. Tool builds the level and wires the indicator, PieceAt() moves the piece and
 * runs a frame, and the tests then compare Shows(), the sign's active state and Piece(). The same
 * box size is used centred on the probe for a bucket and on the piece for forks.
 */
#include "guide/CargoIndicator.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivrana {
namespace {

// A tool with its probes under one root, a tagged piece beside them and a sign.
struct Tool {
    Tool(const std::vector<Vector3>& probeAt, bool boxOnCargo) {
        GameObject* root = t.Create("Level");
        piece = t.Create("Piece", root->GetTransform());
        piece->SetTag("kargo");
        sign = t.Create("Sign", root->GetTransform());
        sign->SetActive(false);
        GameObject* holder = t.Create("Indicator", root->GetTransform());
        // Held inactive until probes, tag, box and sign are set, so the component first runs fully
        // wired.
        holder->SetActive(false);
        indicator = holder->AddComponent<CargoIndicator>();
        for (const Vector3& at : probeAt) {
            GameObject* probe = t.Create("Probe", root->GetTransform());
            probe->GetTransform()->SetPosition(at);
            indicator->probes.emplace_back(probe->GetTransform());
        }
        indicator->cargoTag = "kargo";
        indicator->size = {1, 0.4f, 1};
        indicator->boxOnCargo = boxOnCargo;
        indicator->sign = sign;
        holder->SetActive(true);
    }
    void PieceAt(const Vector3& at) {
        piece->GetTransform()->SetPosition(at);
        t.Frames(1);
    }
    test::TestEngine t;
    GameObject* piece = nullptr;
    GameObject* sign = nullptr;
    CargoIndicator* indicator = nullptr;
};

struct Case {
    const char* what;
    Vector3 piece;
    bool shows;
};

TEST(CargoIndicator, ABucketShowsAPieceWhoseMiddleLiesInItsBoxAndHidesTheSignOtherwise) {
    Tool bucket({{0, 1, 0}}, false);
    // Half the box is 0.5, 0.2 and 0.5 about the probe at y = 1, so it spans y 0.8 to 1.2: 1.15 is
    // in, 1.3 is out, and x = 0.6 is past the side.
    for (const Case& c :
         {Case{"in the middle", {0, 1, 0}, true}, Case{"at a corner", {0.45f, 1.15f, -0.45f}, true},
          Case{"above it", {0, 1.3f, 0}, false}, Case{"beside it", {0.6f, 1, 0}, false},
          Case{"back in", {0, 0.9f, 0.2f}, true}}) {
        bucket.PieceAt(c.piece);
        EXPECT_EQ(bucket.indicator->Shows(), c.shows) << c.what;
        EXPECT_EQ(bucket.sign->ActiveSelf(), c.shows) << c.what;
        EXPECT_EQ(bucket.indicator->Piece(), c.shows ? bucket.piece : nullptr) << c.what;
    }
}

TEST(CargoIndicator, ForksShowOnlyWhileEveryProbeIsUnderThePiece) {
    // Two forks 0.6 m apart; the box is the pallet's underside.
    Tool forks({{-0.3f, 0.1f, 0}, {0.3f, 0.1f, 0}}, true);
    // The box now moves with the piece. With the piece at x = 0.3 the left probe is 0.6 away, past
    // the half width of 0.5; at y = -0.4 both probes are 0.5 above it, past 0.2.
    for (const Case& c :
         {Case{"both under", {0, 0, 0}, true}, Case{"one fork out to the left", {0.3f, 0, 0}, false},
          Case{"pallet too high", {0, -0.4f, 0}, false}, Case{"both under, to the back", {0, 0, 0.45f}, true},
          Case{"short of it", {0, 0, 0.6f}, false}}) {
        forks.PieceAt(c.piece);
        EXPECT_EQ(forks.indicator->Shows(), c.shows) << c.what;
        EXPECT_EQ(forks.sign->ActiveSelf(), c.shows) << c.what;
    }
}

TEST(CargoIndicator, AHiddenPieceIsNotShown) {
    Tool bucket({{0, 1, 0}}, false);
    bucket.PieceAt({0, 1, 0});
    ASSERT_TRUE(bucket.indicator->Shows());
    // The piece stays in the middle of the box, so its inactive state alone has to put the sign
    // out.
    bucket.piece->SetActive(false);
    bucket.t.Frames(1);
    EXPECT_FALSE(bucket.indicator->Shows());
    EXPECT_FALSE(bucket.sign->ActiveSelf());
}

TEST(CargoIndicator, RefusesNoProbesNoTagOrAnEmptyBox) {
    test::TestEngine t;
    CargoIndicator* c = t.Create("Indicator")->AddComponent<CargoIndicator>();
    std::string problem;
    EXPECT_FALSE(c->Validate(&problem));
    c->probes.emplace_back(t.Create("Probe")->GetTransform());
    EXPECT_FALSE(c->Validate(&problem));
    c->cargoTag = "tas";
    // Probe and tag are set by now, so the size left at its default is what is refused.
    EXPECT_FALSE(c->Validate(&problem));
    c->size = {1, 0, 1};
    EXPECT_FALSE(c->Validate(&problem)) << "a flat box holds nothing";
    c->size = {1, 1, 1};
    EXPECT_TRUE(c->Validate(&problem)) << problem;
}

} // namespace
} // namespace kivrana
