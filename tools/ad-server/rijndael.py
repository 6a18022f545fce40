"""Rijndael in pure Python, with the block sizes AES left out.

The game encrypts its feed query with Rijndael using a 32-byte key *and* a
32-byte block, which no AES library offers (AES fixes the block at 16 bytes).
This module is the ad server's side of that format: the cipher for any key and
block of 16, 24 or 32 bytes, cipher block chaining, and the zero padding the
game uses. It favours being easy to check over speed; a feed query is a block
or two.
"""

_BLOCK_SIZES = (16, 24, 32)
_KEY_SIZES = (16, 24, 32)


def _build_sboxes():
    """The S-box and its inverse from the multiplicative inverse in GF(2^8)."""
    sbox = [0] * 256
    inverse = [0] * 256
    p = q = 1
    # Walk p through every non-zero element by multiplying by 3 and q by its
    # inverse (dividing by 3), so q is always p's multiplicative inverse.
    while True:
        p = p ^ ((p << 1) & 0xFF) ^ (0x1B if p & 0x80 else 0)
        q ^= q << 1
        q ^= q << 2
        q ^= q << 4
        q &= 0xFF
        if q & 0x80:
            q ^= 0x09
        affine = q ^ _rotl8(q, 1) ^ _rotl8(q, 2) ^ _rotl8(q, 3) ^ _rotl8(q, 4) ^ 0x63
        sbox[p] = affine
        if p == 1:
            break
    sbox[0] = 0x63
    for value, substituted in enumerate(sbox):
        inverse[substituted] = value
    return sbox, inverse


def _rotl8(value, shift):
    return ((value << shift) | (value >> (8 - shift))) & 0xFF


def _xtime(value):
    value <<= 1
    return (value ^ 0x1B) & 0xFF if value & 0x100 else value


def _multiply(a, b):
    product = 0
    while b:
        if b & 1:
            product ^= a
        a = _xtime(a)
        b >>= 1
    return product


_SBOX, _INVERSE_SBOX = _build_sboxes()
_MUL = {factor: [_multiply(value, factor) for value in range(256)] for factor in (2, 3, 9, 11, 13, 14)}


def _shift_offsets(columns):
    """How far each row moves left in ShiftRows, by block width in columns."""
    return {4: (0, 1, 2, 3), 6: (0, 1, 2, 3), 8: (0, 1, 3, 4)}[columns]


class Rijndael:
    """One key schedule; encrypts and decrypts single blocks."""

    def __init__(self, key, block_size=32):
        if len(key) not in _KEY_SIZES:
            raise ValueError(f"key is {len(key)} bytes, not 16, 24 or 32")
        if block_size not in _BLOCK_SIZES:
            raise ValueError(f"block is {block_size} bytes, not 16, 24 or 32")
        self.block_size = block_size
        self._columns = block_size // 4
        self._rounds = max(len(key) // 4, self._columns) + 6
        self._offsets = _shift_offsets(self._columns)
        self._round_keys = self._expand_key(bytes(key))

    def _expand_key(self, key):
        key_words = len(key) // 4
        total_words = self._columns * (self._rounds + 1)
        words = [list(key[4 * i:4 * i + 4]) for i in range(key_words)]
        round_constant = 1
        for i in range(key_words, total_words):
            word = list(words[i - 1])
            if i % key_words == 0:
                word = word[1:] + word[:1]
                word = [_SBOX[b] for b in word]
                word[0] ^= round_constant
                round_constant = _xtime(round_constant)
            elif key_words > 6 and i % key_words == 4:
                word = [_SBOX[b] for b in word]
            words.append([a ^ b for a, b in zip(words[i - key_words], word)])
        # One flat list of block_size bytes per round, in the state's byte order.
        return [sum(words[r * self._columns:(r + 1) * self._columns], []) for r in range(self._rounds + 1)]

    def _check_block(self, block):
        if len(block) != self.block_size:
            raise ValueError(f"block is {len(block)} bytes, not {self.block_size}")

    # The state is a flat list in column order: byte (row, column) sits at 4 * column + row.
    def _shift_rows(self, state, inverse):
        columns = self._columns
        shifted = [0] * len(state)
        for row in range(4):
            offset = self._offsets[row]
            for column in range(columns):
                source = (column - offset) % columns if inverse else (column + offset) % columns
                shifted[4 * column + row] = state[4 * source + row]
        return shifted

    @staticmethod
    def _mix_columns(state, inverse):
        factors = (14, 11, 13, 9) if inverse else (2, 3, 1, 1)
        mixed = []
        for start in range(0, len(state), 4):
            column = state[start:start + 4]
            for row in range(4):
                value = 0
                for k in range(4):
                    factor = factors[(k - row) % 4]
                    value ^= column[k] if factor == 1 else _MUL[factor][column[k]]
                mixed.append(value)
        return mixed

    @staticmethod
    def _add(state, round_key):
        return [a ^ b for a, b in zip(state, round_key)]

    def encrypt_block(self, block):
        self._check_block(block)
        state = self._add(list(block), self._round_keys[0])
        for round_index in range(1, self._rounds + 1):
            state = [_SBOX[b] for b in state]
            state = self._shift_rows(state, inverse=False)
            if round_index != self._rounds:
                state = self._mix_columns(state, inverse=False)
            state = self._add(state, self._round_keys[round_index])
        return bytes(state)

    def decrypt_block(self, block):
        self._check_block(block)
        state = self._add(list(block), self._round_keys[self._rounds])
        for round_index in range(self._rounds - 1, -1, -1):
            state = self._shift_rows(state, inverse=True)
            state = [_INVERSE_SBOX[b] for b in state]
            state = self._add(state, self._round_keys[round_index])
            if round_index != 0:
                state = self._mix_columns(state, inverse=True)
        return bytes(state)


def cbc_encrypt(key, iv, plaintext, block_size=32):
    """Zero-pads to whole blocks (none added to a whole block) and encrypts."""
    cipher = Rijndael(key, block_size)
    if len(iv) != block_size:
        raise ValueError(f"initialisation vector is {len(iv)} bytes, not {block_size}")
    padded = bytes(plaintext) + bytes(-len(plaintext) % block_size)
    previous = bytes(iv)
    out = bytearray()
    for start in range(0, len(padded), block_size):
        block = bytes(a ^ b for a, b in zip(padded[start:start + block_size], previous))
        previous = cipher.encrypt_block(block)
        out += previous
    return bytes(out)


def cbc_decrypt(key, iv, ciphertext, block_size=32):
    """Decrypts whole blocks; the zero padding is left for strip_zero_padding."""
    cipher = Rijndael(key, block_size)
    if len(iv) != block_size:
        raise ValueError(f"initialisation vector is {len(iv)} bytes, not {block_size}")
    if len(ciphertext) % block_size:
        raise ValueError(f"ciphertext is {len(ciphertext)} bytes, not a multiple of {block_size}")
    previous = bytes(iv)
    out = bytearray()
    for start in range(0, len(ciphertext), block_size):
        block = bytes(ciphertext[start:start + block_size])
        out += bytes(a ^ b for a, b in zip(cipher.decrypt_block(block), previous))
        previous = block
    return bytes(out)


def strip_zero_padding(data):
    """Drops trailing zero bytes: text never ends in one, so they are all padding."""
    return bytes(data).rstrip(b"\x00")
