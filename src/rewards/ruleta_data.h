#pragma once
// The roulette's prize counters: the golden and purple sequences of each item kind. Stored as
// the record "ruleta".
#include "core/object.h"

class ruleta_data : public core::Component {
 public:
  static constexpr int kMaxCount = 999999999;  // bound of a stored gift counter
  std::string_view type_name() const override { return "ruleta_data"; }
  static ruleta_data* instance;

  int save_gift_arma = 0;
  int save_gift_ropa = 0;
  int save_gift_hat = 0;
  int save_gift_arma_morado = 0;
  int save_gift_ropa_morado = 0;
  int save_gift_hat_morado = 0;

  void awake() override;
  ~ruleta_data() override;

  template <class V>
  void fields(V& v) {
    v("save_gift_arma", save_gift_arma, 0, kMaxCount);
    v("save_gift_ropa", save_gift_ropa, 0, kMaxCount);
    v("save_gift_hat", save_gift_hat, 0, kMaxCount);
    v("save_gift_arma_morado", save_gift_arma_morado, 0, kMaxCount);
    v("save_gift_ropa_morado", save_gift_ropa_morado, 0, kMaxCount);
    v("save_gift_hat_morado", save_gift_hat_morado, 0, kMaxCount);
  }
};
