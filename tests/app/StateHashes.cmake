# The state hash a 300-frame headless run with seed 424242 must end on, per
# scene. A change here belongs in the same commit as the behaviour change
# that causes it, so drift between commits shows. To refresh after a
# deliberate change, run
#   build/debug/app/pomra --headless --frames 300 --seed 424242 --scene ModelShowcase --summary -
# and copy its "stateHash". Only scenes that seldom change are pinned: the
# showcase moves every frame (animated models, particles, a second camera).
set(EXPECTED_STATE_HASH_ModelShowcase "9a808165602c23c2")
