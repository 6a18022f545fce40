"""The ad server's Rijndael against published answers and the game's feed format."""

import base64
import unittest

import rijndael

COUNTING_32 = bytes(range(32))

# (name, key bytes, block bytes, plaintext hex, ciphertext hex); the key counts up
# from 0. The AES rows are FIPS-197 appendix C; the wide-block rows come from
# libmcrypt's rijndael-192/-256, an implementation independent of this one.
KNOWN_ANSWERS = [
    ("AES-128", 16, 16, "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"),
    ("AES-192", 24, 16, "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"),
    ("AES-256", 32, 16, "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"),
    ("Rijndael-256/256", 32, 32, COUNTING_32.hex(),
     "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"),
    ("Rijndael-256 block, 192 key", 24, 32, COUNTING_32.hex(),
     "d4cc0b070ebebd98ffa1c28e40bffa5db8bdb8fb5bfb6ccf23af2c1608967acc"),
    ("Rijndael-192 block, 256 key", 32, 24, bytes(range(24)).hex(),
     "b5e5bb698a33a80e4daed256760f1a5f08cc6f181e67b5bc"),
]

FEED_KEY = b"Qx4TnPw9LcHe2VkRj7MdYs3FuBg8Nz6A"
FEED_IV = base64.b64decode("pK2rV8mQ4tLw7hNc1yBe6uDj3oXa9fGs5iZq0nTbH4c=")
QUERY_32 = b"0|chroma catch|10.0.0.2|Pixel|ab"
# libmcrypt's rijndael-256 in CBC with the game's default key and vector.
FEED_VECTORS = [
    (QUERY_32, "IvRm5sZu+wCQbM5c19PdYaNpGJup60Ic3GBvcYC8mWY="),
    (QUERY_32 + b"c", "IvRm5sZu+wCQbM5c19PdYaNpGJup60Ic3GBvcYC8mWYfGl1ypPFes59/xqXolxP6Njr5B/GtSJky0JiE5qF+Pg=="),
]


class RijndaelBlockTest(unittest.TestCase):
    def test_matches_known_answers_both_ways(self):
        for name, key_bytes, block_bytes, plain_hex, cipher_hex in KNOWN_ANSWERS:
            with self.subTest(name):
                cipher = rijndael.Rijndael(bytes(range(key_bytes)), block_bytes)
                self.assertEqual(cipher.encrypt_block(bytes.fromhex(plain_hex)).hex(), cipher_hex)
                self.assertEqual(cipher.decrypt_block(bytes.fromhex(cipher_hex)).hex(), plain_hex)

    def test_refuses_sizes_rijndael_does_not_have(self):
        for key_bytes, block_bytes, message in [(31, 32, "key is 31 bytes"), (33, 32, "key is 33 bytes"),
                                                (32, 20, "block is 20 bytes")]:
            with self.subTest(message):
                with self.assertRaisesRegex(ValueError, message):
                    rijndael.Rijndael(bytes(key_bytes), block_bytes)
        with self.assertRaisesRegex(ValueError, "block is 16 bytes, not 32"):
            rijndael.Rijndael(bytes(32), 32).decrypt_block(bytes(16))


class FeedFormatTest(unittest.TestCase):
    def test_the_games_query_encrypts_and_decrypts_like_mcrypt(self):
        for plaintext, expected in FEED_VECTORS:
            with self.subTest(len(plaintext)):
                ciphertext = rijndael.cbc_encrypt(FEED_KEY, FEED_IV, plaintext)
                self.assertEqual(base64.b64encode(ciphertext).decode(), expected)
                decrypted = rijndael.cbc_decrypt(FEED_KEY, FEED_IV, base64.b64decode(expected))
                self.assertEqual(rijndael.strip_zero_padding(decrypted), plaintext)

    def test_zero_padding_adds_no_block_to_a_whole_one(self):
        for length, cipher_length in [(0, 0), (1, 32), (31, 32), (32, 32), (33, 64), (64, 64), (65, 96)]:
            with self.subTest(length):
                self.assertEqual(len(rijndael.cbc_encrypt(FEED_KEY, FEED_IV, b"q" * length)), cipher_length)

    def test_chaining_carries_each_block_into_the_next(self):
        # Two equal plaintext blocks must not give two equal ciphertext blocks.
        ciphertext = rijndael.cbc_encrypt(FEED_KEY, FEED_IV, b"x" * 64)
        self.assertNotEqual(ciphertext[:32], ciphertext[32:])

    def test_refuses_a_partial_block_and_a_short_vector(self):
        with self.assertRaisesRegex(ValueError, "not a multiple of 32"):
            rijndael.cbc_decrypt(FEED_KEY, FEED_IV, bytes(33))
        with self.assertRaisesRegex(ValueError, "vector is 16 bytes"):
            rijndael.cbc_decrypt(FEED_KEY, bytes(16), bytes(32))


if __name__ == "__main__":
    unittest.main()
