#pragma once
// The item panel: name, description, picture, bonuses, the difference from what is worn, the
// price and the buy button of the item selected in a list.
#include <string>
#include <vector>

#include "core/object.h"
#include "core/render.h"
#include "core/ui.h"

class Select_Item : public core::Component {
 public:
  std::string_view type_name() const override { return "Select_Item"; }

  std::vector<std::string> name_traje, Description_traje;  // by suit number
  std::vector<std::string> name_hat, Description_hat;      // by hat number
  std::vector<std::string> name_stick, Description_stick;  // by weapon number
  std::vector<core::SpriteId> traje_sprite, hat_sprite, stick_sprite;
  core::UiText* txt_name_traje = nullptr;
  core::UiText* txt_description_traje = nullptr;
  core::UiText* Life = nullptr;
  core::UiText* Magic = nullptr;
  core::UiText* Precio = nullptr;
  core::UiImage* select_traje_img = nullptr;
  int get_costo = 0;
  // Up or down from the item of the same kind that is worn.
  core::UiText* diferencia_life = nullptr;
  core::UiText* diferencia_magic = nullptr;
  core::GameObject* boton_comprar = nullptr;  // the buy button and the price beside it

  void Set_New_Info_Hat(int number, int life, int magic, int costo);
  void Set_New_Info_traje(int number, int life, int magic, int costo);
  void Set_New_Info_stick(int number, int life, int magic, int costo);
  void Comprar_And_Equipar();
  void Desactivate_screen_me();
  void back_equip();

  template <class V>
  void fields(V& v) {
    v("get_costo", get_costo);
  }

 private:
  void fill(const std::vector<std::string>& names, const std::vector<std::string>& descriptions,
            const std::vector<core::SpriteId>& sprites, int kind, int number, int life, int magic, int costo);
};
