#pragma once
// Train movement reports: the engine reports a train passing one of its reporting points
// (OnJazda). A train running towards a neighbouring post is announced to that post there; the
// drivers' calls the same report arms belong to the radio (TRadio::UzbrojPunkty).
#include <array>
#include <cstdint>
#include <string>

namespace lumo {

// The posts a reporting point announces trains to.
enum class TOdbiorcaZblizania : uint8_t { TestowoW, TestowoZ, Wilamowice, PostSKPTW };

struct TPrzekazaniePunktu {
  int32_t Punkt;
  TOdbiorcaZblizania Posterunek;
  int32_t Tor;  // the post's track the train approaches on
};

// Points 7 and 8 lie on Wilamowice's tracks 2 and 1, which the station calls 4 and 3. Points 9
// and 10 are the station's exits towards the crossing: the keeper learns the track the train
// really took.
inline constexpr std::array<TPrzekazaniePunktu, 7> PrzekazaniaPunktow = {{
    {0, TOdbiorcaZblizania::TestowoW, 0},
    {1, TOdbiorcaZblizania::TestowoZ, 1},
    {2, TOdbiorcaZblizania::TestowoZ, 2},
    {7, TOdbiorcaZblizania::Wilamowice, 4},
    {8, TOdbiorcaZblizania::Wilamowice, 3},
    {9, TOdbiorcaZblizania::PostSKPTW, 0},
    {10, TOdbiorcaZblizania::PostSKPTW, 1},
}};

// What the hand-over needs of the rest of the station; the host answers.
class IStacjaMeldunkow {
 public:
  virtual ~IStacjaMeldunkow() = default;
  // The post learns that the train approaches it on its track `tor` (a station's approach
  // notice, the crossing keeper's track correction).
  virtual void ZblizaniePociagu(TOdbiorcaZblizania posterunek, const std::string& numer,
                                int32_t tor) = 0;
};

// Train `numer` passes reporting point n at v km/h (positive towards the point's direction): a
// train running towards a post is handed to it; a standing or receding one to none.
void PrzekazPociag(IStacjaMeldunkow& stacja, int32_t n, float v, const std::string& numer);

}  // namespace lumo
