#pragma once
// What a data transfer statement moves, and which way.
namespace zav {

enum class transfer_direction { read, write };

enum class item_type { integer4, real8, real4, character };

}  // namespace zav
